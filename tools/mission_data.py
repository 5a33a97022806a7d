"""The missions' table, data/missions.json, as the scene generators read it: one record per rescue
mission (title, briefs, objective line, rain, cut-scene length, countdown) and the count of robot
levels. The build compiles the same file into the game's mission tables (cmake/MissionData.cmake),
so a mission's texts and numbers are changed there, once, and the generators rerun."""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATH = os.path.join(ROOT, "data", "missions.json")


def _load():
    try:
        with open(PATH, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        raise SystemExit("data/missions.json: %s" % e)
    missions = doc.get("missions")
    if not isinstance(missions, list) or not missions:
        raise SystemExit("data/missions.json: missions: needs at least one mission")
    for i, m in enumerate(missions):
        if m.get("mission") != i + 1:
            raise SystemExit("data/missions.json: missions[%d].mission: is %r, expected %d "
                             "(missions go in order)" % (i, m.get("mission"), i + 1))
    return doc


DATA = _load()
MISSIONS = DATA["missions"]
COUNT = len(MISSIONS)  # rescue missions, numbered 1 to COUNT
ROBOT_LEVELS = DATA["robotLevels"]


def mission(n):
    """Mission n's record (n from 1)."""
    return MISSIONS[n - 1]


def group_id(array, n):
    """The id of mission n's entry in the director's array ("Levels", "allCutScenes",
    "allLevelsProps", "arrows1", "arrows2")."""
    return DATA["groupIds"][array].format(n=n)


def group_ids(array):
    return [group_id(array, n) for n in range(1, COUNT + 1)]
