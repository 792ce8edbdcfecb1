#!/usr/bin/env python3
"""Builds the seed corpus of the game data fuzz target from the files the game ships.

    python3 tools/fuzz/make_corpus.py build/fuzz/corpus

writes build/fuzz/corpus/game_data. A seed is one byte that names the kind (0 prefab, 1 scene,
2 level map, 3 tuning document, 4 input timeline) and then the file's text, as
tests/fuzz/game_data.cc reads it. The target reads prefabs and scenes from the assets folder and
maps beside the shipped levels, so the references in these files resolve as they do in the game.
(The loader targets, which know only test component types, keep their hand-made seeds in
tests/fuzz/corpus.)
"""
import hashlib
import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"

KINDS = [
    (0, "prefabs/**/*.prefab.json"),
    (1, "scenes/*.scene.json"),
    (2, "levels/*.tmj"),
    (3, "config/remote_default.json"),
    (4, "levels/replays/*.input.json"),
]


def write(folder: pathlib.Path, data: bytes) -> None:
    # Named by content, as libFuzzer names what it finds.
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = pathlib.Path(sys.argv[1])
    game = out / "game_data"
    if game.exists():
        shutil.rmtree(game)
    game.mkdir(parents=True)
    count = 0
    for kind, pattern in KINDS:
        for f in sorted(ASSETS.glob(pattern)):
            write(game, bytes([kind]) + f.read_bytes())
            count += 1
    print(f"{count} seeds in {game}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
