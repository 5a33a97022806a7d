"""What the gameplay scene's "Canvas" gets beside the panels of the results flow and the director:
the activity point's and the end point's progress bars, and the on-screen driving controls of
each steering mode (the vehicle controller shows the ones of the current mode). The controls
show the keys that drive in the window."""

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


def label(name, anchor, size, value, font, color="#ffffff"):
    return node(name, comps=[rect(anchor, size), text(value, font, color)])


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


def pad(name, anchor, icon, key, axis, value, size=150):
    """One on-screen control: a round pad that drives axis at value while a finger holds it,
    with its icon and the key that does the same."""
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
                         children=[node(name + " Key Text", comps=[fill(), text(key, 26)])])])


def drive_controls():
    """DriveControls' children: pedals in every mode, left/right pads for button steering and
    the wheel for wheel steering (tilt needs nothing more). Each is held with a finger or the
    mouse; the keys on their labels do the same."""
    buttons = node("ButtonControls", id="drvButtons", children=[
        pad("Steer Left", [0.06, 0.5], "arrowleft", "A / LEFT", "steer", -1),
        pad("Steer Right", [0.17, 0.5], "arrowright", "D / RIGHT", "steer", 1)])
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
        pad("Brake", [0.83, 0.5], "arrowdown", "S / DOWN", "brake", 1),
        pad("Accelerate", [0.94, 0.5], "arrowup", "W / UP", "throttle", 1),
        pad("Reset", [0.885, 1.22], "restart", "R  RESET", "reset", 1, size=100)])
    return [buttons, wheel, pedals]


def canvas_children():
    """New children of "Canvas", by id."""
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


def play_canvas(moved, viewport):
    """The HUD of play on a canvas of its own, under the map camera: it shows from the end of the
    cut scene and hides through the staged rescue, as the map does."""
    return node("PlayCanvas", id="playCanvas", comps=[{"type": "Canvas", "sortOrder": -1}],
                children=[map_frame(viewport), route_readout(viewport)] + moved)


def restyle(get):
    """Layout and colours of the panels the scene's structure provides, found by id: the steering
    choice becomes a card over the cut scene, so the news strip stays readable beneath it."""
    def ui(id, anchor=None, size=None, font=None, color=None, image=None):
        o = get(id)
        for c in o["components"]:
            if c["type"] == "UIRect" and anchor is not None:
                c["anchorMin"] = c["anchorMax"] = anchor
                if size:
                    c["size"] = size
            if c["type"] == "Text":
                if font:
                    c["fontSize"] = font
                if color:
                    c["color"] = color
            if c["type"] == "Image" and image:
                c.update(image)
        return o

    howto = get("howto")
    rect_ = howto["components"][0]
    rect_.update({"anchorMin": [0.2, 0.33], "anchorMax": [0.8, 0.96]})
    howto["components"][1].update({"shape": "rounded", "color": "#0d1526e6"})
    kids = howto["children"]
    by_name = {k["name"]: k for k in kids}
    for name, anchor, size in (("HowToPlayTitle", [0.5, 0.86], [1000, 90]),
                               ("ButtonsSteering", [0.2, 0.56], [300, 110]),
                               ("WheelSteering", [0.5, 0.56], [300, 110]),
                               ("TiltSteering", [0.8, 0.56], [300, 110]),
                               ("HowToPlayOk", [0.5, 0.14], [280, 96])):
        c = by_name[name]["components"][0]
        c["anchorMin"] = c["anchorMax"] = anchor
        c["size"] = size
    for c in by_name["HowToPlayTitle"]["components"]:
        if c["type"] == "Text":
            c["fontSize"] = 60
    hint = label("HowToPlayKeys", [0.5, 0.35], [1000, 50],
                 "W A S D or the arrow keys drive, SPACE brakes", 32, "#cfd8e3")
    hint["id"] = "howtoKeys"
    kids[:] = [k for k in kids if k.get("id") != "howtoKeys"]
    kids.insert(len(kids) - 1, hint)

    # The results panels centre right of the medium-rectangle ad, which shows at the left.
    layout = {
        "complete": {"CompleteTitle": ([0.6, 0.8], [1100, 120], None),
                     "CompleteTime": ([0.52, 0.53], [360, 64], 52),
                     "CompleteCash": ([0.68, 0.53], [360, 64], 52),
                     "HomeButton": ([0.46, 0.32], [250, 100], None),
                     "RestartButton": ([0.6, 0.32], [250, 100], None),
                     "NextButton": ([0.74, 0.32], [250, 100], None),
                     "MoreGames1": ([0.525, 0.15], [270, 70], None),
                     "MoreGames2": ([0.675, 0.15], [270, 70], None)},
        "failed": {"FailTitle": ([0.6, 0.78], [1100, 120], None),
                   "FailTime": ([0.6, 0.58], [360, 64], 52),
                   "FailRestartButton": ([0.53, 0.36], [250, 100], None),
                   "FailHomeButton": ([0.67, 0.36], [250, 100], None)},
        "pause": {"PauseTitle": ([0.6, 0.8], [1100, 120], None),
                  "PauseCash": ([0.6, 0.63], [360, 64], 52),
                  "ResumeButton": ([0.6, 0.47], [340, 110], None),
                  "PauseRestartButton": ([0.53, 0.3], [250, 100], None),
                  "PauseHomeButton": ([0.67, 0.3], [250, 100], None)},
    }
    captions = {
        "complete": [("CompleteReward", [0.6, 0.7], "REWARD  +500", 44, "#ffcc33"),
                     ("CompleteTimeCaption", [0.52, 0.6], "TIME LEFT", 30, "#9fb0c4"),
                     ("CompleteCashCaption", [0.68, 0.6], "CASH", 30, "#9fb0c4")],
        "failed": [("FailTimeCaption", [0.6, 0.65], "TIME LEFT", 30, "#9fb0c4")],
        "pause": [("PauseCashCaption", [0.6, 0.7], "CASH", 30, "#9fb0c4")],
    }
    for panel, places in layout.items():
        kids = get(panel)["children"]
        for k in kids:
            if k["name"] not in places:
                continue
            anchor, size, font = places[k["name"]]
            for c in k["components"]:
                if c["type"] == "UIRect":
                    c["anchorMin"] = c["anchorMax"] = anchor
                    c["size"] = size
                if c["type"] == "Text" and font:
                    c["fontSize"] = font
            for label_ in k.get("children", []):
                for c in label_["components"]:
                    if c["type"] == "Text" and k["name"].startswith("MoreGames"):
                        c["fontSize"] = 28
        added = {n for n, *_ in captions[panel]}
        kids[:] = [k for k in kids if k["name"] not in added]
        for n, anchor, value, font, color in captions[panel]:
            kids.insert(1, label(n, anchor, [600, 56], value, font, color))

    news = get("news")
    news["components"][0].update({"anchorMin": [0, 0], "anchorMax": [1, 0.26]})
    by_name = {k["name"]: k for k in news["children"]}
    for name, anchor, size, font in (("BreakingNewsTag", [0.13, 0.8], [460, 60], 44),
                                     ("Headline", [0.5, 0.5], [1840, 70], 50),
                                     ("NewsBrief", [0.5, 0.2], [1840, 80], 36)):
        for c in by_name[name]["components"]:
            if c["type"] == "UIRect":
                c["anchorMin"] = c["anchorMax"] = anchor
                c["size"] = size
            if c["type"] == "Text":
                c["fontSize"] = font
