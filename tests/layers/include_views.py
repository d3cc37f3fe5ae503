#!/usr/bin/env python3
"""Builds one include folder per module of the layer table, holding links to just the modules
that module may include, so the compiler itself refuses an include the layers forbid.

Usage: include_views.py <source root> <layer table> <output folder>
The view of module M is <output folder>/M: for each module V that M may see, <view>/V links to
<source root>/V (a module folder with module folders inside, such as engine, gets links to its
own headers only). A library built from M's folder is given its view as its only include root.
"""
import os
import shutil
import sys
from pathlib import Path

import check_layers


def visible(layers, module):
    return [other for other in sorted(layers.place)
            if layers.why_forbidden(f"{module}/_.cpp", f"{other}/_.h") is None]


def link_module(root, view, module, modules):
    source, target = root / module, view / module
    nested = any(other.startswith(module + "/") for other in modules)
    if not nested:
        target.parent.mkdir(parents=True, exist_ok=True)
        target.symlink_to(source, target_is_directory=True)
        return
    target.mkdir(parents=True, exist_ok=True)
    for entry in sorted(source.iterdir()):
        if entry.is_file() and entry.suffix in check_layers.HEADER_SUFFIXES:
            (target / entry.name).symlink_to(entry)


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    root, table, out = Path(argv[1]).resolve(), Path(argv[2]), Path(argv[3])
    layers = check_layers.Layers(table.read_text(encoding="utf-8"))
    if out.exists():
        shutil.rmtree(out)
    for module in sorted(layers.place):
        if not (root / module).is_dir():
            continue
        seen = [other for other in visible(layers, module) if (root / other).is_dir()]
        # Longest paths last, so a nested module's link is made inside its parent's folder.
        for other in sorted(seen, key=lambda name: (name.count("/"), name)):
            if os.path.lexists(out / module / other):
                continue
            link_module(root, out / module, other, seen)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
