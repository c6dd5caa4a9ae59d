"""The real program on a real window: logo, title, exit dialog, a second copy,
Esc and closing the window."""

import time

from harness import Game, run, wait_until

MENU_EXIT = (125, 435)
DIALOG_AT = (229, 179)
YES = (283, 240)


def leaves_through_the_exit_dialog(args):
    game = Game(args).start()
    try:
        game.wait_for_window()
        assert game.geometry()[2:] == (640, 480), f"window is {game.geometry()[2:]}"
        game.wait_for_screen("title")
        game.move_to(*MENU_EXIT)
        time.sleep(0.2)
        game.click_at(*MENU_EXIT)
        wait_until(lambda: game.shows_picture("A-08.gd", DIALOG_AT), 5, "the exit dialog")
        game.move_to(*YES)
        time.sleep(0.2)
        game.click_at(*YES)
        assert game.wait_for_exit() == 0
        assert game.masked_files_at_rest() == []
    finally:
        game.finish()


def a_second_copy_ends_at_once(args):
    first = Game(args).start()
    try:
        first.wait_for_window()
        second = Game(args, runtime_dir=first.runtime_dir).start()
        try:
            status = second.wait_for_exit(timeout=10)
            assert status != 0, "the second copy must report that it could not start"
        finally:
            second.finish()
        assert first.process.poll() is None, "the first copy must go on"
        first.close_window()
        assert first.wait_for_exit() == 0
    finally:
        first.finish()


def esc_during_the_logo_ends_the_game(args):
    game = Game(args).start()
    try:
        game.wait_for_window()
        game.move_to(320, 240)
        game.press_key("Escape")
        assert game.wait_for_exit(timeout=5) == 0
        assert game.masked_files_at_rest() == []
    finally:
        game.finish()


def closing_the_window_ends_the_game(args):
    game = Game(args).start()
    try:
        game.wait_for_window()
        game.wait_for_screen("title")
        game.close_window()
        assert game.wait_for_exit() == 0
    finally:
        game.finish()


if __name__ == "__main__":
    run([leaves_through_the_exit_dialog, a_second_copy_ends_at_once, esc_during_the_logo_ends_the_game,
         closing_the_window_ends_the_game])
