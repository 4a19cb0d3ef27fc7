"""Reads a CSV file with Python's csv module in strict mode, as a
spreadsheet's import would, and prints its rows as one JSON list of lists.
A file the reader refuses gives {"error": ...}.

  python3 read_csv.py FILE
"""

import csv
import json
import sys


def main():
    try:
        with open(sys.argv[1], newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f, strict=True))
        print(json.dumps(rows))
    except (csv.Error, UnicodeDecodeError) as error:
        print(json.dumps({"error": str(error)}))


if __name__ == "__main__":
    main()
