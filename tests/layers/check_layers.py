"""Checks that the program's folders depend on each other one way only.

    python3 check_layers.py SOURCE_DIR

The windows are layered app -> frame -> dialogs -> gui -> core, and update/
(the update checks the main window owns) sits beside dialogs/: it may use
gui/ and core/. Each folder may include its own files and those of the
folders below it, never those above it; and only app/ may reach the
application object (wxGetApp). Every offending line is printed, and the
exit status is 1 when there is one.
"""

import pathlib
import re
import sys

ALLOWED = {
    "core": {"core"},
    "gui": {"gui", "core"},
    "dialogs": {"dialogs", "gui", "core"},
    "update": {"update", "gui", "core"},
    "frame": {"frame", "dialogs", "update", "gui", "core"},
    "app": {"app", "frame", "dialogs", "update", "gui", "core"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
APPLICATION = re.compile(r"\bwxGetApp\s*\(|\bapp/Vantrel\.h\b")


def problems(root):
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                where = "%s:%d" % (path.relative_to(root), number)
                match = INCLUDE.match(line)
                if match and match.group(1) in ALLOWED and match.group(1) not in allowed:
                    yield "%s: %s/ includes %s/: %s" % (where, folder, match.group(1), line.strip())
                if folder != "app" and APPLICATION.search(line):
                    yield "%s: %s/ reaches the application object: %s" % (where, folder, line.strip())


def main():
    found = list(problems(pathlib.Path(sys.argv[1])))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
