"""The options screen on the real window: the speed selector, the switch, and
full screen and back, with a window manager and without one."""

from harness import private_display, display_size, run, running_game, screenshot, wait_until

MENU_OPTIONS = (125, 405)
SELECTOR = (330, 82)
SWITCH = (330, 268)
WINDOW_BUTTON = (330, 320)


def control_shows(game, name, corner, source, size):
    return game.shows_picture(name, corner, source=source, size=size)


def window_button_shows(game, windowed):
    return control_shows(game, "O-04.gd", WINDOW_BUTTON, (0, 25 if windowed else 0), (153, 25))


def click_window_button(game):
    game.click_at(WINDOW_BUTTON[0] + 76, WINDOW_BUTTON[1] + 12)


def switches_to_full_screen_and_back(game):
    """From the options screen in a window: the click on the window-mode
    button covers the whole display, letterboxed, and the click on the button
    drawn there brings the 640 x 480 window back to where it was."""
    window = game.geometry()
    assert window[2:] == (640, 480), f"the window is {window[2:]}"
    width, height = display_size()

    click_window_button(game)
    wait_until(lambda: game.geometry() == (0, 0, width, height), 10, "the window covering the display")
    wait_until(lambda: window_button_shows(game, windowed=False), 10, "the window-mode button drawn in full screen")
    game.wait_for_screen("options", timeout=5)
    shot = screenshot()
    assert shot.pixel(2, height // 2) == (0, 0, 0) and shot.pixel(width - 3, height // 2) == (0, 0, 0), \
        "black bars beside the 4:3 picture"

    click_window_button(game)
    wait_until(lambda: game.geometry() == window, 10, f"the window back at {window}")
    wait_until(lambda: window_button_shows(game, windowed=True), 10, "the window-mode button in window mode")


def to_options(game):
    game.choose(*MENU_OPTIONS)
    game.wait_for_screen("options")


def changes_settings_and_switches_to_full_screen_and_back(args):
    with running_game(args) as game:
        to_options(game)
        assert control_shows(game, "O-01.gd", SELECTOR, (75, 0), (25, 25)), "speed 2 at first"

        game.click_at(SELECTOR[0] + 12, SELECTOR[1] + 12)
        wait_until(lambda: control_shows(game, "O-01.gd", SELECTOR, (100, 0), (25, 25)), 5, "speed 1")
        game.click_at(SWITCH[0] + 35, SWITCH[1] + 12)
        wait_until(lambda: control_shows(game, "O-03.gd", SWITCH, (0, 0), (70, 25)), 5, "the switch off")

        switches_to_full_screen_and_back(game)
        assert control_shows(game, "O-01.gd", SELECTOR, (100, 0), (25, 25)), "speed kept through the switches"
        assert control_shows(game, "O-03.gd", SWITCH, (0, 0), (70, 25)), "the switch kept through the switches"

        game.click_at(320, 240, button=3)
        game.wait_for_screen("title")
        game.close_and_expect_a_clean_end()


def switches_to_full_screen_and_back_without_a_window_manager(args):
    with private_display(), running_game(args) as game:
        to_options(game)
        switches_to_full_screen_and_back(game)
        switches_to_full_screen_and_back(game)
        game.close_and_expect_a_clean_end()


if __name__ == "__main__":
    run([changes_settings_and_switches_to_full_screen_and_back,
         switches_to_full_screen_and_back_without_a_window_manager])
