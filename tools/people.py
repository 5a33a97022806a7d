"""Low-poly people for the rescue scenes, composed of primitives like the vehicles: origin at the
feet, facing +Z, about 1.75 m tall. Poses: standing, kneeling (working on someone at ground
level), lying (a casualty on the road or a stretcher) and walking (arms and legs apart)."""

from scenegen import node, part

SKIN = ["#f1c7a1", "#c98e62", "#8d5a3b", "#e0ac82"]
HAIR = ["#2b2018", "#5a3a22", "#111111", "#a8742f"]
DARK = "#24282e"
BOOTS = "#1d1f23"
HIVIS = "#d5e61f"
STRIPE = "#e8eef2"


def _head(skin, hair, y, cap=None):
    kids = [part("Head", "sphere", skin, [0.24, 0.27, 0.25], [0, y, 0]),
            part("Hair", "sphere", hair, [0.25, 0.14, 0.26], [0, y + 0.08, -0.02])]
    if cap:
        kids.append(part("Cap", "cylinder", cap, [0.27, 0.07, 0.27], [0, y + 0.13, 0]))
        kids.append(part("Peak", "box", cap, [0.22, 0.02, 0.12], [0, y + 0.1, 0.15]))
    return kids


def _vest(y, color):
    if not color:
        return []
    return [part("Vest", "box", color, [0.48, 0.4, 0.28], [0, y, 0]),
            part("Vest Stripe", "box", STRIPE, [0.49, 0.05, 0.29], [0, y - 0.08, 0],
                 emissive=True)]


def standing(name, shirt, trousers, skin=0, hair=0, vest=None, cap=None, walking=False,
             pos=None, yaw=0, id=None, active=None, comps=None, extra=()):
    s, h = SKIN[skin % len(SKIN)], HAIR[hair % len(HAIR)]
    swing = 14 if walking else 0
    kids = [
        node("Leg L", pos=[-0.11, 0.9, 0], rot=[swing, 0, 0], children=[
            part("Thigh", "box", trousers, [0.17, 0.84, 0.19], [0, -0.42, 0]),
            part("Boot", "box", BOOTS, [0.18, 0.1, 0.28], [0, -0.85, 0.04])]),
        node("Leg R", pos=[0.11, 0.9, 0], rot=[-swing, 0, 0], children=[
            part("Thigh", "box", trousers, [0.17, 0.84, 0.19], [0, -0.42, 0]),
            part("Boot", "box", BOOTS, [0.18, 0.1, 0.28], [0, -0.85, 0.04])]),
        part("Torso", "box", shirt, [0.46, 0.62, 0.25], [0, 1.2, 0]),
        node("Arm L", pos=[-0.3, 1.48, 0], rot=[-swing, 0, 4], children=[
            part("Sleeve", "box", shirt, [0.13, 0.58, 0.14], [0, -0.29, 0]),
            part("Hand", "sphere", s, [0.11, 0.12, 0.11], [0, -0.62, 0])]),
        node("Arm R", pos=[0.3, 1.48, 0], rot=[swing, 0, -4], children=[
            part("Sleeve", "box", shirt, [0.13, 0.58, 0.14], [0, -0.29, 0]),
            part("Hand", "sphere", s, [0.11, 0.12, 0.11], [0, -0.62, 0])]),
    ] + _vest(1.26, vest) + _head(s, h, 1.64, cap) + list(extra)
    return node(name, pos=pos, rot=[0, yaw, 0], id=id, active=active, comps=comps,
                children=kids)


def kneeling(name, shirt, trousers, skin=0, hair=0, vest=None, cap=None, pos=None, yaw=0,
             id=None):
    """On one knee, leaning forward, hands reaching down in front."""
    s, h = SKIN[skin % len(SKIN)], HAIR[hair % len(HAIR)]
    kids = [
        part("Shin L", "box", trousers, [0.17, 0.19, 0.5], [-0.12, 0.1, -0.18]),
        part("Thigh L", "box", trousers, [0.17, 0.48, 0.19], [-0.12, 0.4, 0.06], rot=[-20, 0, 0]),
        part("Thigh R", "box", trousers, [0.17, 0.19, 0.46], [0.12, 0.52, 0.18]),
        part("Shin R", "box", trousers, [0.17, 0.5, 0.19], [0.12, 0.26, 0.4]),
        node("Upper Body", pos=[0, 0.62, 0], rot=[28, 0, 0], children=[
            part("Torso", "box", shirt, [0.46, 0.62, 0.25], [0, 0.31, 0]),
            node("Arm L", pos=[-0.28, 0.58, 0], rot=[-55, 0, 8], children=[
                part("Sleeve", "box", shirt, [0.13, 0.58, 0.14], [0, -0.29, 0]),
                part("Hand", "sphere", s, [0.11, 0.12, 0.11], [0, -0.62, 0])]),
            node("Arm R", pos=[0.28, 0.58, 0], rot=[-55, 0, -8], children=[
                part("Sleeve", "box", shirt, [0.13, 0.58, 0.14], [0, -0.29, 0]),
                part("Hand", "sphere", s, [0.11, 0.12, 0.11], [0, -0.62, 0])]),
        ] + _vest(0.37, vest) + _head(s, h, 0.76, cap)),
    ]
    return node(name, pos=pos, rot=[0, yaw, 0], id=id, children=kids)


def lying(name, shirt, trousers, skin=0, hair=0, pos=None, yaw=0, height=0.0, id=None,
          active=None):
    """On the back, head towards +Z; height lifts the body (a stretcher's mattress)."""
    s, h = SKIN[skin % len(SKIN)], HAIR[hair % len(HAIR)]
    y = height + 0.13
    kids = [
        part("Leg L", "box", trousers, [0.17, 0.19, 0.9], [-0.11, y, -0.62]),
        part("Leg R", "box", trousers, [0.17, 0.19, 0.9], [0.12, y, -0.6], rot=[0, -6, 0]),
        part("Shoe L", "box", BOOTS, [0.17, 0.26, 0.1], [-0.11, y + 0.06, -1.09]),
        part("Shoe R", "box", BOOTS, [0.17, 0.26, 0.1], [0.17, y + 0.06, -1.06]),
        part("Torso", "box", shirt, [0.46, 0.25, 0.62], [0, y + 0.02, 0.14]),
        part("Arm L", "box", shirt, [0.13, 0.14, 0.6], [-0.32, y, 0.1], rot=[0, 8, 0]),
        part("Arm R", "box", shirt, [0.13, 0.14, 0.6], [0.36, y, 0.16], rot=[0, -24, 0]),
        part("Head", "sphere", s, [0.25, 0.24, 0.27], [0, y + 0.04, 0.6]),
        part("Hair", "sphere", h, [0.26, 0.2, 0.16], [0, y + 0.01, 0.68]),
    ]
    return node(name, pos=pos, rot=[0, yaw, 0], id=id, active=active, children=kids)


def paramedic(name, pos, yaw, skin=0, hair=0, pose="stand", id=None):
    green, trousers = "#2f7d4f", "#26553a"
    if pose == "kneel":
        return kneeling(name, green, trousers, skin, hair, vest=HIVIS, pos=pos, yaw=yaw, id=id)
    return standing(name, green, trousers, skin, hair, vest=HIVIS, pos=pos, yaw=yaw, id=id)


def firefighter(name, pos, yaw, skin=0, hair=0, id=None):
    tan, helmet = "#3a3326", "#d62828"
    extinguisher = [part("Extinguisher", "cylinder", "#d62828", [0.16, 0.5, 0.16],
                         [0.33, 0.62, 0.22]),
                    part("Nozzle", "box", DARK, [0.05, 0.05, 0.3], [0.33, 0.9, 0.42])]
    return standing(name, tan, tan, skin, hair, vest="#f2c81f", cap=helmet, pos=pos, yaw=yaw,
                    id=id, extra=extinguisher)


def officer(name, pos, yaw, skin=0, hair=0, id=None, comps=None, extra=()):
    navy = "#1b2f6b"
    return standing(name, navy, "#16224a", skin, hair, vest=HIVIS, cap="#10193a", pos=pos,
                    yaw=yaw, id=id, comps=comps, extra=extra, walking=True)


def bystander(name, shirt, trousers, pos, yaw, skin=0, hair=0):
    return standing(name, shirt, trousers, skin, hair, pos=pos, yaw=yaw)
