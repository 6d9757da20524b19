# SPDX-License-Identifier: MIT
"""The worked examples of the calculators, read from worked_examples.tsv
beside this file (the C++ readers get the same rows through a generated
header): for each, its name, its window key, the texts typed into the input
boxes in reading order and the texts that every output box then shows."""
import os
from typing import NamedTuple

FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "worked_examples.tsv")


class WorkedExample(NamedTuple):
    name: str
    window: str
    typed: list  # (box, text) pairs in reading order
    shown: dict  # box -> text


def _box_texts(field, where):
    pairs = []
    for pair in field.split(" "):
        box, sep, text = pair.partition("=")
        if not sep or not box or not text or "=" in text:
            raise ValueError(f"{where}: {pair!r} is not BOX=TEXT")
        pairs.append((box, text))
    return pairs


def load(path=FILE):
    examples = []
    with open(path, encoding="utf-8") as rows:
        for number, line in enumerate(rows, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            where = f"{os.path.basename(path)}:{number}"
            if len(fields) != 4:
                raise ValueError(f"{where}: not four fields apart by tabs")
            name, window, typed, shown = fields
            examples.append(WorkedExample(name, window, _box_texts(typed, where),
                                          dict(_box_texts(shown, where))))
    return examples


def first_example_of(window, examples=None):
    """The first example of the window key `window`, the one to work
    through when one is enough."""
    for example in examples if examples is not None else load():
        if example.window == window:
            return example
    raise LookupError(f"no worked example of {window}")
