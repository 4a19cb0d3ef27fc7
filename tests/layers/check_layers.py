"""Checks that the program's folders depend on each other one way only.

    python3 check_layers.py SOURCE_DIR

The windows are layered app -> frame -> dialogs -> gui -> core; update/
(the update checks the main window owns) and send/ (the report sender) sit
beside dialogs/: they may use gui/ and core/. Each folder may include its own files and those of the
folders below it, never those above it; and only app/ may reach the
application object (wxGetApp).

core/ links the toolkit's display-free libraries only (wxBase, wxNet,
wxXML), so its files include no other toolkit header. Its own folders are
layered too, in the order of CORE_ORDER: each may include its own files and
those of the folders before it. A folder of core/ missing from that order is
reported, so a new one is given its place when it is made.

An include is resolved as the compiler does: a quoted name is looked for
beside the including file first, then from the source root; a name that
climbs out of its folder ("../frame/MyFrame.h") counts by where it lands.
Every offending line is printed, and the exit status is 1 when there is one.
"""

import os
import pathlib
import re
import sys

ALLOWED = {
    "core": {"core"},
    "gui": {"gui", "core"},
    "dialogs": {"dialogs", "gui", "core"},
    "update": {"update", "gui", "core"},
    "send": {"send", "gui", "core"},
    "batch": {"batch", "send", "gui", "core"},
    "frame": {"frame", "dialogs", "update", "send", "batch", "gui", "core"},
    "app": {"app", "frame", "dialogs", "update", "send", "batch", "gui", "core"},
}
# From the bottom up: text and the preferences stand on nothing, the lookup
# (whois) on nearly everything.
CORE_ORDER = [
    "text", "prefs", "config", "log", "net", "app", "message", "smtp", "iana",
    "secret", "trace", "mailbox", "update", "report", "history", "whois", "sites", "batch",
]
# The headers of wxBase, wxNet and wxXML that core/ may use.
DISPLAY_FREE_WX = {
    "arrstr.h", "base64.h", "buffer.h", "cmdline.h", "confbase.h", "config.h",
    "datetime.h", "debug.h", "dir.h", "ffile.h", "file.h", "filefn.h",
    "fileconf.h", "filename.h", "hashmap.h", "intl.h", "log.h", "longlong.h",
    "mstream.h", "msgout.h", "platinfo.h", "regex.h", "sckaddr.h", "socket.h",
    "sstream.h", "stdpaths.h", "stopwatch.h", "stream.h", "strconv.h",
    "string.h", "textfile.h", "thread.h", "tokenzr.h", "translation.h",
    "txtstrm.h", "uri.h", "url.h", "utils.h", "version.h", "wfstream.h",
    "xml/xml.h",
}
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s+<wx/([^>]+)>")
APPLICATION = re.compile(r"\bwxGetApp\s*\(|\bapp/MyApp\.h\b")


def resolved(root, including, name):
    """The path below root that a quoted include names, or None outside it."""
    for base in (including.parent, root):
        candidate = pathlib.Path(os.path.normpath(base / name))
        if candidate.exists():
            break
    else:
        # Not there (yet): read it as the compiler's last resort would, from
        # the root, where the project's own includes are written from.
        candidate = pathlib.Path(os.path.normpath(root / name))
    try:
        return candidate.relative_to(root)
    except ValueError:
        return None


def core_folder(relative):
    parts = relative.parts
    return parts[1] if len(parts) > 2 and parts[0] == "core" else None


def include_problems(root, path, folder, line):
    match = QUOTED.match(line)
    if match:
        target = resolved(root, path, match.group(1))
        if target is None or len(target.parts) < 2:
            return
        top = target.parts[0]
        if top in ALLOWED and top not in ALLOWED[folder]:
            yield "%s/ includes %s/" % (folder, top)
        source_core, target_core = core_folder(path.relative_to(root)), core_folder(target)
        if source_core and target_core and source_core != target_core:
            if source_core in CORE_ORDER and target_core in CORE_ORDER and \
                    CORE_ORDER.index(target_core) > CORE_ORDER.index(source_core):
                yield "core/%s/ includes core/%s/, which stands above it" % (source_core, target_core)
    match = ANGLED.match(line)
    if match and folder == "core" and match.group(1) not in DISPLAY_FREE_WX:
        yield "core/ includes a window header"


def problems(root):
    for sub in sorted(p for p in (root / "core").iterdir() if p.is_dir()):
        if sub.name not in CORE_ORDER:
            yield "core/%s/ has no place in the order of core's folders" % sub.name
    for folder in ALLOWED:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                where = "%s:%d" % (path.relative_to(root), number)
                for problem in include_problems(root, path, folder, line):
                    yield "%s: %s: %s" % (where, problem, line.strip())
                if folder != "app" and APPLICATION.search(line):
                    yield "%s: %s/ reaches the application object: %s" % (where, folder, line.strip())


def main():
    found = list(problems(pathlib.Path(sys.argv[1]).resolve()))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
