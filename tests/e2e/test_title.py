"""The real program on a real window: logo, title, exit dialog, a second copy,
Esc and closing the window."""

from harness import Game, run, running_game, wait_until

MENU_EXIT = (125, 435)
DIALOG_AT = (229, 179)
YES = (283, 240)


def leaves_through_the_exit_dialog(args):
    with running_game(args) as game:
        assert game.geometry()[2:] == (640, 480), f"window is {game.geometry()[2:]}"
        game.choose(*MENU_EXIT)
        wait_until(lambda: game.shows_picture("A-08.gd", DIALOG_AT), 5, "the exit dialog")
        game.choose(*YES)
        assert game.wait_for_exit() == 0
        assert game.masked_files_at_rest() == []


def a_second_copy_ends_at_once(args):
    with running_game(args, title=False) as first:
        second = Game(args, runtime_dir=first.runtime_dir).start()
        try:
            # The kit refuses to start, and the game passes its -1 on.
            assert second.wait_for_exit(timeout=10) == 255
        finally:
            second.finish()
        assert first.process.poll() is None, "the first copy must go on"
        first.close_and_expect_a_clean_end()


def esc_during_the_logo_ends_the_game(args):
    with running_game(args, title=False) as game:
        game.move_to(320, 240)
        game.press_key("Escape")
        assert game.wait_for_exit(timeout=5) == 0
        assert game.masked_files_at_rest() == []


def closing_the_window_ends_the_game(args):
    with running_game(args) as game:
        game.close_and_expect_a_clean_end()


if __name__ == "__main__":
    run([leaves_through_the_exit_dialog, a_second_copy_ends_at_once, esc_during_the_logo_ends_the_game,
         closing_the_window_ends_the_game])
