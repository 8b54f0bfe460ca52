#!/usr/bin/env python3
"""Fails when an include points the wrong way: app -> kits -> host, kits only on earlier kits, app/ folders only on
earlier app/ folders, and the platform libraries' headers only inside the host's .cpp files and private detail/
headers."""
import pathlib
import re
import subprocess
import sys

KITS = ["base-kit", "quvfiles", "localization-kit", "event-kit", "remote-config-kit", "abtest-kit", "ui-kit",
        "dynamic-screens-kit", "account-kit", "ads-kit"]
# app/ from the bottom up, as app/CMakeLists.txt builds it. A file belongs to the longest folder here that holds it, so
# a sub-folder named here sits on a layer of its own above its parent's.
APP = ["theme", "shell", "packs", "analytics", "audio", "recordings", "packs/preview", "packs/sample",
       "dynamic-screens", "account-bridge", "ads", "lessons", "recordings/screens", "recordings/records-tab",
       "lessons/screens", "pads", "catalogue", "root"]
PLATFORM = re.compile(r"^(SDL2?/|SDL\.h|cairo|pango|glib|libav|libsw|curl/|zip\.h|httplib\.h|fluidsynth|sodium|libsecret)")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)



def app_layer(path):
    """The index in APP of the folder of app/ that holds `path`, or None for a file outside any."""
    rest = path.split("/")[1:-1]
    for depth in range(len(rest), 0, -1):
        if "/".join(rest[:depth]) in APP:
            return APP.index("/".join(rest[:depth]))
    return None


root = pathlib.Path(__file__).resolve().parents[2]
files = subprocess.check_output(["git", "ls-files", "-co", "--exclude-standard", "host", "kits", "app"],
                                cwd=root, text=True).split()
errors = []
for name in files:
    if not name.endswith((".h", ".cpp")):
        continue
    path = root / name
    if not path.is_file():
        continue
    top = name.split("/")[0]
    for target in INCLUDE.findall(path.read_text(errors="replace")):
        where = f"{name}: includes {target}"
        private = name.endswith(".cpp") or "/detail/" in name  # a host folder's detail/ headers are its own
        if PLATFORM.match(target) and (top != "host" or not private):
            errors.append(f"{where} (platform headers stay inside the host's .cpp files)")
        if top == "host" and target.startswith(("kits/", "app/")):
            errors.append(f"{where} (the host knows nothing of kits or the application)")
        if top == "kits":
            if target.startswith("app/"):
                errors.append(f"{where} (a kit never includes the application)")
            if target.startswith("kits/"):
                mine, theirs = name.split("/")[1], target.split("/")[1]
                if theirs not in KITS or KITS.index(theirs) > KITS.index(mine):
                    errors.append(f"{where} (a kit includes only earlier kits)")
        if top == "app" and target.startswith("app/"):
            mine, theirs = app_layer(name), app_layer(target)
            if mine is None or theirs is None:
                errors.append(f"{where} (every file of app/ sits in a folder of the app order)")
            elif theirs > mine:
                errors.append(f"{where} (app/{APP[mine]} sits below app/{APP[theirs]}: "
                              "pass what it needs down through an interface in the lower folder)")
for e in errors:
    print(e)
if errors:
    sys.exit(1)
print(f"includes: {len(files)} files point the right way")
