"""The options screen on the real window: the speed selector, the switch, and
full screen and back."""

from harness import run, running_game, wait_until

MENU_OPTIONS = (125, 405)
SELECTOR = (330, 82)
SWITCH = (330, 268)
WINDOW_BUTTON = (330, 320)


def control_shows(game, name, corner, source, size):
    return game.shows_picture(name, corner, source=source, size=size)


def changes_settings_and_switches_to_full_screen_and_back(args):
    with running_game(args) as game:
        game.choose(*MENU_OPTIONS)
        game.wait_for_screen("options")
        assert control_shows(game, "O-01.gd", SELECTOR, (75, 0), (25, 25)), "speed 2 at first"

        game.click_at(SELECTOR[0] + 12, SELECTOR[1] + 12)
        wait_until(lambda: control_shows(game, "O-01.gd", SELECTOR, (100, 0), (25, 25)), 5, "speed 1")
        game.click_at(SWITCH[0] + 35, SWITCH[1] + 12)
        wait_until(lambda: control_shows(game, "O-03.gd", SWITCH, (0, 0), (70, 25)), 5, "the switch off")

        game.click_at(WINDOW_BUTTON[0] + 76, WINDOW_BUTTON[1] + 12)
        wait_until(lambda: game.geometry()[2:] != (640, 480), 10, "the full screen")
        wait_until(lambda: control_shows(game, "O-04.gd", WINDOW_BUTTON, (0, 0), (153, 25)), 10,
                   "the window-mode button drawn in full screen")
        assert control_shows(game, "O-01.gd", SELECTOR, (100, 0), (25, 25)), "speed kept in full screen"

        game.click_at(WINDOW_BUTTON[0] + 76, WINDOW_BUTTON[1] + 12)
        wait_until(lambda: game.geometry()[2:] == (640, 480), 10, "the 640 x 480 window again")
        wait_until(lambda: control_shows(game, "O-04.gd", WINDOW_BUTTON, (0, 25), (153, 25)), 10,
                   "the window-mode button in window mode")

        game.click_at(320, 240, button=3)
        game.wait_for_screen("title")
        game.close_and_expect_a_clean_end()


if __name__ == "__main__":
    run([changes_settings_and_switches_to_full_screen_and_back])
