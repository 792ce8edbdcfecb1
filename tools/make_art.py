"""Regenerates every picture of the game and the contact sheets, in order.

Run: python3 tools/make_art.py        (sounds: python3 tools/make_audio.py and make_story_audio.py)
The output is the same on every run: all randomness comes from fixed seeds and position hashes.
"""

import make_backgrounds
import make_contact_sheet
import make_enemies
import make_hero
import make_items
import make_objects
import make_story_art
import make_tiles
import make_traps
import make_ui


def main():
    for m in (make_tiles, make_hero, make_items, make_objects, make_traps, make_enemies, make_ui, make_backgrounds, make_story_art, make_contact_sheet):
        m.main()


if __name__ == "__main__":
    main()
