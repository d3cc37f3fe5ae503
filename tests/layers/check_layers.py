#!/usr/bin/env python3
"""Fails when a source file includes a header of a module it may not see (layers.txt says which).

Usage: check_layers.py <source root> [<layer table>]
Prints one line per forbidden include (file, line, included header, why) and exits 1 if any.
"""
import os
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
HEADER_SUFFIXES = {".h", ".hpp", ".inl"}
SOURCE_SUFFIXES = HEADER_SUFFIXES | {".cpp", ".cc"}


class Layers:
    def __init__(self, text):
        self.sees = {}    # column -> columns it may include from
        self.place = {}   # module folder -> (column, line index, unit)
        index = 0
        for raw in text.splitlines():
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            head, _, rest = line.partition(":")
            if head.startswith("sees "):
                self.sees[head[5:].strip()] = set(rest.split())
                continue
            for unit in rest.split():
                for module in unit.split("+"):
                    self.place[module] = (head.strip(), index, unit)
            index += 1

    def module_of(self, path):
        """The module of `path` (relative to the source root): the folder that holds it, if the
        table names that folder."""
        folder = Path(path).parent.as_posix()
        return folder if folder in self.place else None

    def why_forbidden(self, source, header):
        """None when `source` may include `header`, otherwise the reason."""
        own, used = self.module_of(source), self.module_of(header)
        if own is None:
            return "its folder has no layer in the table"
        if used is None:
            top = Path(header).parts[0]
            return f"{header} is in no module of the table" if top in self.sees else None
        if own == used:
            return None
        own_column, own_line, own_unit = self.place[own]
        used_column, used_line, used_unit = self.place[used]
        if own_unit == used_unit:
            return None
        if used_column not in self.sees.get(own_column, set()):
            return f"{own_column} never includes {used_column}"
        if used_line == own_line:
            return f"{own} and {used} are peers"
        if used_line > own_line:
            return f"{used} is above {own}"
        return None


def resolve(root, source, header, quoted):
    """The path, relative to `root`, of the file the compiler reads for an include of `header`
    from `source`: a quoted include first beside the including file, then (both forms) from the
    root. None for a header outside the tree (a system or library header)."""
    places = [Path(source).parent / header] if quoted else []
    places.append(Path(header))
    for place in places:
        normal = Path(os.path.normpath(place))
        if normal.parts and normal.parts[0] != ".." and (root / normal).is_file():
            return normal.as_posix()
    return None


def violations(root, layers):
    root = Path(root)
    for column in sorted({column for column, _, _ in layers.place.values()}):
        for path in sorted((root / column).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            source = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                written = match.group(1) or match.group(2)
                header = resolve(root, source, written, quoted=match.group(1) is not None) or written
                reason = layers.why_forbidden(source, header)
                if reason:
                    yield f"{source}:{number}: includes {written}: {reason}"


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    table = Path(argv[2]) if len(argv) == 3 else Path(__file__).with_name("layers.txt")
    layers = Layers(table.read_text(encoding="utf-8"))
    found = list(violations(argv[1], layers))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the layers in {table}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
