"""A whole play turn on the real window, from the title's play item back to
the title, and then the unlocked picture in the gallery."""

from harness import run, running_game, wait_until

MENU_PLAY = (125, 345)
MENU_GALLERY = (125, 375)
ZONES = {1: (60, 130), 2: (135, 140), 3: (450, 350), 4: (485, 430), 5: (387, 243), 6: (460, 85)}
LEFT_BUTTON = (154, 173)
FIRST_PANEL = (200, 50)
FIRST_RESULT_CELL = (7, 461)
TAB_PAGE_1 = (270, 65)
FIRST_SLOT = (40, 100)

# The message lines in the order the turn shows them: (srcY, y, height) of the
# text picture's band.
LINES_BEFORE_PICKING = [(0, 430, 20), (20, 420, 20), (40, 420, 20), (60, 420, 40), (100, 430, 20),
                        (120, 420, 40), (160, 420, 40), (200, 420, 40)]
LINES_BEFORE_CHOICE = [(240, 420, 40), (280, 420, 20)]
LINE_AFTER_CHOICE = (300, 420, 20)
LINES_OF_THE_RESULT = [(320, 420, 20), (340, 420, 40), (380, 420, 40), (420, 420, 20), (440, 420, 40),
                       (480, 420, 40)]
LINES_AT_THE_END = [(520, 420, 40), (560, 420, 20), (580, 430, 20)]


def centre(corner, size=45):
    return corner[0] + size // 2, corner[1] + size // 2


def wait_for_line(game, line, timeout=20):
    source_y, y, height = line
    wait_until(lambda: game.shows_picture("E-02.gd", (100, y), source=(0, source_y), size=(440, height)),
               timeout, f"the message line at srcY {source_y}")


def click_through(game, lines, timeout=20):
    for line in lines:
        wait_for_line(game, line, timeout)
        game.click_at(300, 200)


def zone_shows(game, zone, frame_x):
    """The zone drawn opaque in the given frame; only its top rows are looked
    at, since the name label covers the rest while the cursor is on it."""
    return game.shows_picture("G-04.gd", ZONES[zone], source=(frame_x, 0), size=(45, 13), samples=9)


def pick(game, zone):
    """Rests the cursor on the zone until it lights, then clicks it."""
    game.move_to(*centre(ZONES[zone]))
    wait_until(lambda: zone_shows(game, zone, 0) or zone_shows(game, zone, 45), 5, f"zone {zone} lit")
    game.click_at(*centre(ZONES[zone]))


def plays_a_whole_turn_and_unlocks_the_first_picture(args):
    with running_game(args) as game:
        game.choose(*MENU_PLAY)

        click_through(game, LINES_BEFORE_PICKING)
        pick(game, 2)
        pick(game, 5)
        wait_until(lambda: zone_shows(game, 5, 45), 5, "zone 5 picked")
        pick(game, 2)  # taken back
        wait_until(lambda: zone_shows(game, 2, 0), 5, "zone 2 free again")
        pick(game, 1)
        pick(game, 6)

        wait_until(lambda: game.shows_picture("G-06.gd", LEFT_BUTTON, size=(131, 133)), 20, "the choice buttons")
        click_through(game, LINES_BEFORE_CHOICE)
        game.choose(*centre(LEFT_BUTTON, 131))
        click_through(game, [LINE_AFTER_CHOICE])

        wait_until(lambda: game.shows_picture("H-05.gd", FIRST_PANEL, size=(240, 180)), 20,
                   "the first reaction panel")
        click_through(game, LINES_OF_THE_RESULT[:-1], timeout=40)
        wait_for_line(game, LINES_OF_THE_RESULT[-1])
        game.click_at(300, 200)
        wait_until(lambda: game.shows_picture("G-14.gd", FIRST_RESULT_CELL, source=(0, 15 * 4), size=(86, 15)),
                   10, "the results table naming zone 5 first")
        game.click_at(300, 200)
        click_through(game, LINES_AT_THE_END)
        game.move_to(320, 20)
        game.wait_for_screen("title", timeout=15)

        game.choose(*MENU_GALLERY)
        game.wait_for_screen("gallery")
        game.click_at(*TAB_PAGE_1)
        wait_until(lambda: game.shows_picture("SG-00.gd", FIRST_SLOT), 10, "picture 0's thumbnail")
        game.click_at(FIRST_SLOT[0] + 50, FIRST_SLOT[1] + 37)
        wait_until(lambda: game.shows_picture("C-00.gd", (0, 0)), 10, "picture 0 full size")
        game.click_at(320, 240, button=3)
        wait_until(lambda: game.shows_picture("SG-00.gd", FIRST_SLOT), 10, "the gallery again")
        game.click_at(320, 240, button=3)
        game.wait_for_screen("title")

        game.close_and_expect_a_clean_end()


if __name__ == "__main__":
    run([plays_a_whole_turn_and_unlocks_the_first_picture])
