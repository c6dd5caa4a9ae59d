"""The gallery on the real window: the special pictures of page 0, the locked
placeholders of page 4, and the way back to the title."""

from harness import run, running_game, wait_until

MENU_GALLERY = (125, 375)
FIRST_SPECIAL = (30, 120)
TAB_PAGE_4 = (420, 65)


def slot_corner(slot):
    return 40 + 115 * (slot % 5), 100 + 85 * (slot // 5)


def placeholder_frame_in(game, slot, frame):
    return game.shows_picture("SG-999.gd", slot_corner(slot), source=(0, 75 * frame), size=(100, 75))


def shows_locked_pages(args):
    with running_game(args) as game:
        game.choose(*MENU_GALLERY)
        game.wait_for_screen("gallery")
        wait_until(lambda: game.shows_picture("SG-105.gd", FIRST_SPECIAL, size=(180, 135)), 5,
                   "the first special picture, locked")

        game.click_at(*TAB_PAGE_4)
        for slot, frame in ((0, 0), (9, 0), (10, 1), (13, 1), (14, 2), (19, 2)):
            wait_until(lambda: placeholder_frame_in(game, slot, frame), 5, f"placeholder frame {frame} in slot {slot}")

        game.click_at(320, 240, button=3)
        game.wait_for_screen("title")
        game.close_and_expect_a_clean_end()


if __name__ == "__main__":
    run([shows_locked_pages])
