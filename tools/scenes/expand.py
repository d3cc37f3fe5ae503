"""Expansion of base scene and template files into the files the app loads.

A base file is ordinary scene JSON with three additions:
  - "${name}" inside a string is replaced by the variable's text;
  - a string that is exactly "#{expression}" becomes the value of the Python expression
    (numbers, booleans, lists), evaluated over the variables and nothing else;
  - an array item {"$each": "countries", "item": ...} becomes one copy of "item" per country,
    with that country's variables added.
"""

import json
import re

_TEXT = re.compile(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}")
_VALUE = re.compile(r"^#\{(.+)\}$")


class ExpandError(ValueError):
    pass


def _text(template, variables, where):
    def substitute(match):
        name = match.group(1)
        if name not in variables:
            raise ExpandError(f"{where}: unknown variable '{name}'")
        return str(variables[name])

    return _TEXT.sub(substitute, template)


def _value(expression, variables, where):
    try:
        return eval(expression, {"__builtins__": {}}, dict(variables))  # noqa: S307 - our own data files
    except Exception as error:  # report which file and place broke
        raise ExpandError(f"{where}: cannot evaluate '{expression}': {error}") from error


def expand(node, variables, groups, where="/"):
    """Returns a copy of `node` with every placeholder replaced.

    `groups` maps a group name ("countries") to a list of variable dicts, one per item."""
    if isinstance(node, str):
        whole = _VALUE.match(node)
        if whole:
            return _value(whole.group(1), variables, where)
        return _text(node, variables, where)
    if isinstance(node, list):
        out = []
        for index, item in enumerate(node):
            place = f"{where}{index}/"
            if isinstance(item, dict) and "$each" in item:
                group = item["$each"]
                if group not in groups:
                    raise ExpandError(f"{place}: unknown group '{group}'")
                if set(item) != {"$each", "item"}:
                    raise ExpandError(f"{place}: a $each entry has exactly the keys $each and item")
                for member in groups[group]:
                    out.append(expand(item["item"], {**variables, **member}, groups, place))
            else:
                out.append(expand(item, variables, groups, place))
        return out
    if isinstance(node, dict):
        return {expand(key, variables, groups, where): expand(value, variables, groups, f"{where}{key}/")
                for key, value in node.items()}
    return node


def dump(document):
    """Stable text for a generated file: same input, same bytes."""
    return json.dumps(document, ensure_ascii=False, indent=1, sort_keys=False) + "\n"
