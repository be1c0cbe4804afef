"""One look at the scene: which objects are shown, read from the console's `tree`."""

import re

FLOOR = "Canvas/rect_Ingame/ScrollView_Factory"
FACTORY = FLOOR + "/Content/Factory"
HUD = "Canvas/HUD"
TUTORIAL = "Canvas/TutorialLayer/object_Tutorial"
DIALOGUE = "Canvas/DialogueLayer/object_DialoguePopup"
QUESTION = "Canvas/PopupLayer/object_Popup"
LEVEL_UP = "Canvas/LevelUpLayer/object_LevelUpPopup"
NEW_PRODUCT = "Canvas/object_NewProductPopup"

_NUMBER = re.compile(r"-?[0-9][0-9,]*")


def number(text):
    """The first whole number in a text ("1,234", "Lv.7", "X25"), or None."""
    found = _NUMBER.search(text or "")
    return int(found.group(0).replace(",", "")) if found else None


class Scene:
    """The set of paths shown in the hierarchy at one moment."""

    def __init__(self, tree):
        self.shown = set()
        for child in tree.get("children", []):
            self._walk(child, "")

    def _walk(self, node, parent):
        if not node["active"]:
            return
        path = f"{parent}/{node['name']}" if parent else node["name"]
        self.shown.add(path)
        for child in node.get("children", []):
            self._walk(child, path)

    def __contains__(self, path):
        return path in self.shown

    def matching(self, pattern):
        """Shown paths matching a regular expression in full, sorted."""
        compiled = re.compile(pattern)
        return sorted(p for p in self.shown if compiled.fullmatch(p))

    def tables(self):
        """The numbers of the working tables."""
        found = self.matching(re.escape(FACTORY) + r"/ProductTable_(\d+)/object_Active")
        return sorted(int(re.search(r"ProductTable_(\d+)", p).group(1)) for p in found)

    def bubbles(self):
        """Every bubble waiting for a tap on the tables."""
        return self.matching(re.escape(FACTORY) +
                             r"/ProductTable_\d+/object_ProductStaffParent/ProductStaff_\d+/object_(Product|Recycle)Bubble")
