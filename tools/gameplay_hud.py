"""The generated HUD of the gameplay scene: the activity point's and the end point's progress bars
(placed first on the hand-written "Canvas"), and the play HUD under the map camera: the on-screen
driving controls of each steering mode (the vehicle controller shows the ones of the current
mode, their labels show the keys that drive in the window), the siren switch and the cash."""

from scenegen import node

INK = "#0d1526"
CARD = "#0d1526b3"


def rect(anchor, size, pivot=None):
    c = {"type": "UIRect", "anchorMin": anchor, "anchorMax": anchor, "size": size}
    if pivot:
        c["pivot"] = pivot
    return c


def fill():
    return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1]}


def text(value, size, color="#ffffff", bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold}


def progress(name, id, anchor, caption, maximum, color):
    """A bar with its caption above on a dark plate, readable over the vehicle and a bright
    street; the zone that owns it shows and hides the whole object."""
    return node(name, id=id, active=False, comps=[
        rect(anchor, [760, 46]),
        {"type": "Slider", "minValue": 0, "maxValue": maximum, "fillColor": color,
         "backColor": "#0d1526cc"}],
        children=[node(name + " Caption", comps=[
            {"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0],
             "position": [0, 10], "size": [560, 64]},
            {"type": "Image", "shape": "rounded", "color": "#0d1526d9", "raycastTarget": False}],
            children=[node(name + " Caption Text", comps=[fill(), text(caption, 40, color)])])])


def pad(name, anchor, icon, key, axis, value, action, key_format="{keys}", size=150):
    """One on-screen control: a round pad that drives axis at value while a finger holds it,
    with its icon and the key that does the same (written here, then kept to the player's
    bindings of action by the label's KeyLabel)."""
    return node(name, comps=[rect(anchor, [size, size]),
                             {"type": "Image", "shape": "circle", "color": "#0d152699"},
                             {"type": "HoldButton", "axis": axis, "value": value}],
                children=[
                    node(name + " Icon", comps=[
                        {"type": "UIRect", "anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.8]},
                        {"type": "Image", "shape": icon, "color": "#ffffffe6",
                         "raycastTarget": False}]),
                    node(name + " Key", comps=[
                        {"type": "UIRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                         "pivot": [0.5, 1], "position": [0, -6], "size": [190, 42]},
                        {"type": "Image", "shape": "rounded", "color": "#0d1526b3",
                         "raycastTarget": False}],
                         children=[node(name + " Key Text", comps=[
                             fill(), text(key, 26),
                             {"type": "KeyLabel", "action": action, "format": key_format}])])])


def drive_controls():
    """DriveControls' children: pedals in every mode, left/right pads for button steering and
    the wheel for wheel steering (tilt needs nothing more). Each is held with a finger or the
    mouse; the keys on their labels do the same."""
    buttons = node("ButtonControls", id="drvButtons", children=[
        pad("Steer Left", [0.06, 0.5], "arrowleft", "A / LEFT", "steer", -1, "steer_left"),
        pad("Steer Right", [0.17, 0.5], "arrowright", "D / RIGHT", "steer", 1, "steer_right")])
    wheel = node("WheelControls", id="drvWheel", active=False, children=[
        node("Steering Wheel", comps=[rect([0.115, 0.5], [250, 250]),
                                      {"type": "Image", "shape": "wheel", "color": "#ffffffd9"},
                                      {"type": "SteeringWheel"}]),
        node("Steering Wheel Key", comps=[
            rect([0.115, 0.08], [380, 42]),
            {"type": "Image", "shape": "rounded", "color": "#0d1526b3", "raycastTarget": False}],
            children=[node("Steering Wheel Key Text",
                           comps=[fill(), text("A / D  or  LEFT / RIGHT", 26)])])])
    # Above the pedals, small, so a thumb on the accelerator does not catch it: back on the
    # road, facing along it, for a vehicle stuck against a wall or on its side.
    pedals = node("Pedals", children=[
        pad("Brake", [0.83, 0.5], "arrowdown", "S / DOWN", "brake", 1, "brake_reverse"),
        pad("Accelerate", [0.94, 0.5], "arrowup", "W / UP", "throttle", 1, "throttle"),
        pad("Reset", [0.885, 1.22], "restart", "R  RESET", "reset", 1, "reset", "{keys}  RESET",
            size=100)])
    return [buttons, wheel, pedals]


def progress_bars():
    """The first children of "Canvas" (part "Progress Bars")."""
    return [
        progress("ActivitySlider", "activitySlider", [0.5, 0.3], "LOADING THE PATIENT", 1,
                 "#ffcc33"),
        progress("StopSlider", "stopSlider", [0.5, 0.3], "STOP HERE", 4, "#33ff88"),
    ]


def map_frame(viewport):
    """A thin frame round the map camera's viewport (normalised x, y, width, height)."""
    x, y, w, h = viewport
    t = 0.004  # frame width as a share of the screen height
    tx = t * 1080 / 1920
    bars = [("Top", [x - tx, y + h], [x + w + tx, y + h + t]),
            ("Bottom", [x - tx, y - t], [x + w + tx, y]),
            ("Left", [x - tx, y], [x, y + h]),
            ("Right", [x + w, y], [x + w + tx, y + h])]
    return node("MapFrame", children=[
        node("Map Frame " + name, comps=[
            {"type": "UIRect", "anchorMin": [round(a[0], 4), round(a[1], 4)],
             "anchorMax": [round(b[0], 4), round(b[1], 4)]},
            {"type": "Image", "color": "#0d1526", "raycastTarget": False}])
        for name, a, b in bars])


ROUTE_BLUE = "#2e9cff"  # the route guide's line


def route_readout(viewport):
    """The distance to go (along the route) over the speed, on a dark strip across the bottom of
    the map (what lies behind the vehicle): it keeps to the map at every window shape, clear of
    the timer, the objective, the pause button, the pedals and the reset pad above them. The
    bottom centre between the steering pads and the pedals stays free."""
    x, y, w, _ = viewport
    strip = {"type": "UIRect", "anchorMin": [x, y], "anchorMax": [round(x + w, 4), y],
             "offsetMax": [0, 88]}
    speedo = {"type": "Speedometer", "Vehicles": ["vehicle%d" % i for i in range(5)],
              "SpeedText": "speedText"}
    return node("RouteReadout", id="routeReadout", comps=[
        strip, {"type": "Image", "color": "#0d1526e0", "raycastTarget": False}, speedo],
        children=[
            node("RouteDistance", id="routeDistance", comps=[
                {"type": "UIRect", "anchorMin": [0, 0.48], "anchorMax": [1, 1]},
                text("-- m", 38, ROUTE_BLUE)]),
            node("Speed", id="speedText", comps=[
                {"type": "UIRect", "anchorMin": [0, 0.02], "anchorMax": [1, 0.5]},
                text("-- km/h", 32)])])


def siren_button(name, id, color, op):
    """The siren switch: two buttons in one place, the director shows the one that fits."""
    return node(name, id=id, active=False, comps=[
        rect([0.05, 0.78], [160, 90]),
        {"type": "Image", "shape": "rounded", "color": color},
        {"type": "Button", "onClick": [{"target": "director", "op": op}]}],
        children=[node(name + " Label", comps=[fill(), text("SIREN", 40, INK)])])


def play_hud():
    """What play shows over the road: the driving controls, the siren switch (the sounding-siren
    button first) and the cash."""
    return [
        node("DriveControls", id="drvCanvas",
             comps=[{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0.3]}],
             children=drive_controls()),
        siren_button("SirenOnButton", "sirenOn", "#ffcc33", "SiranSoundOn"),
        siren_button("SirenOffButton", "sirenOff", "#8a8f99", "SiranSoundoff"),
        node("CashBox", id="cashBox", comps=[
            rect([0.19, 0.93], [260, 80]),
            {"type": "Image", "shape": "rounded", "color": "#0d152699"}],
            children=[node("CashText", id="cash", comps=[fill(), text("200", 44, "#ffcc33")])]),
    ]


def play_canvas(viewport):
    """The HUD of play on a canvas of its own, under the map camera: it shows from the end of the
    cut scene and hides through the staged rescue, as the map does."""
    return node("PlayCanvas", id="playCanvas", comps=[{"type": "Canvas", "sortOrder": -1}],
                children=[map_frame(viewport), route_readout(viewport)] + play_hud())
