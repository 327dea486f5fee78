#!/usr/bin/env python3
"""Validates JSON files against a JSON Schema (draft 2020-12); names every fault and exits 1."""
import json
import sys

import jsonschema


def main() -> int:
    if len(sys.argv) < 2:
        print("usage: validate_schema.py SCHEMA [JSON...]", file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    faults = 0
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        for error in validator.iter_errors(document):
            where = "/".join(str(p) for p in error.absolute_path)
            print(f"{path}: /{where}: {error.message}")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
