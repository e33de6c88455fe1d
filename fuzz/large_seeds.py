#!/usr/bin/env python3
"""Writes seeds of the sizes the game takes into the fuzz build's corpus folders, so the fuzzers start
from long inputs (mutations alone rarely grow them): deep nesting and long members in a saved file of
megabytes, a script line of a megabyte, a top list of 256 KB."""
import json
import pathlib
import sys

corpus = pathlib.Path(sys.argv[1])
board = {"score": 1, "topScore": 2, "undo": 0, "hummer": 0, "bin": 0,
         "cells": [{"i": 0, "j": 3, "v": 2}], "next": [1]}
seeds = {
    "saved_games/deep.json": '{"Zzz":' + "[" * 1_000_000 + "]" * 1_000_000 + "}",
    "saved_games/deep_score.json": '{"Hexagon":{"score":' + "[" * 500_000 + "]" * 500_000 + "}}",
    "saved_games/long_unknown.json": json.dumps({"Hexagon": board, "Mystery": ["x" * 4_000_000]}),
    "saved_games/long_next.json": json.dumps({"Hexagon": dict(board, next=[1] * 1_300_000)}),
    "driver_line/long_line.txt": "tap 540 960 " + "x" * 1_000_000 + "\nstate\n",
    "leaderboard_answer/long_list.json": json.dumps({"data": [
        {"member_id": f"m{k}", "user_name": "N", "country": "", "created_at": "", "score": k}
        for k in range(3000)]})[:262_144],
    "leaderboard_answer/deep_row.json": '{"data":[{"member_id":' + "[" * 100_000 + "]" * 100_000
                                       + ',"user_name":"N","country":"","created_at":"","score":1}]}',
}
for name, text in seeds.items():
    path = corpus / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
