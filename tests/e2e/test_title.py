"""The real program on a real window: logo, title, the hidden picture and a
pointer outside the window, exit dialog, a second copy, Esc and closing the
window."""

import time

from harness import Game, private_display, run, running_game, wait_until

MENU_EXIT = (125, 435)
DIALOG_AT = (229, 179)
YES = (283, 240)
HIDDEN_AT = (418, 110)  # the hidden picture reaches the right and bottom edges


def hidden_picture_points(game):
    """Screen points where the hidden picture, once seen, plainly differs from
    the backdrop (its black is transparent)."""
    hidden, backdrop = game.backdrop("A-01B.gd"), game.backdrop("A-01.gd")
    points = []
    for x in range(10, hidden.width, 23):
        for y in range(10, hidden.height, 23):
            seen = hidden.pixel(x, y)
            under = backdrop.pixel(HIDDEN_AT[0] + x, HIDDEN_AT[1] + y)
            if seen != (0, 0, 0) and max(abs(p - q) for p, q in zip(seen, under)) >= 60:
                points.append((HIDDEN_AT[0] + x, HIDDEN_AT[1] + y))
    return points


def hidden_picture_across_the_edges(args):
    """Just inside the right or bottom edge the hidden picture fades in; one
    pixel further, outside the window, it is gone at once and stays away."""
    with running_game(args) as game:
        points = hidden_picture_points(game)
        hidden = lambda: game.shows("A-01.gd", points)
        for inside, outside in [((639, 300), (640, 300)), ((500, 479), (500, 480)), ((639, 479), (640, 480))]:
            game.move_to(*inside)
            wait_until(lambda: not hidden(), 10, f"the hidden picture fading in at {inside}")
            game.move_to(*outside)
            wait_until(hidden, 5, f"the hidden picture hidden with the pointer at {outside}")
        for resting in [(700, 300), (500, 600), (700, 560)]:
            game.move_to(*resting)
            time.sleep(1)
            assert hidden(), f"the hidden picture shows with the pointer resting at {resting}"
        game.close_and_expect_a_clean_end()


def the_pointer_outside_the_window_hides_the_hidden_picture(args):
    hidden_picture_across_the_edges(args)


def the_pointer_outside_the_window_hides_the_hidden_picture_without_a_window_manager(args):
    with private_display():
        hidden_picture_across_the_edges(args)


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
    run([leaves_through_the_exit_dialog, the_pointer_outside_the_window_hides_the_hidden_picture,
         the_pointer_outside_the_window_hides_the_hidden_picture_without_a_window_manager,
         a_second_copy_ends_at_once, esc_during_the_logo_ends_the_game, closing_the_window_ends_the_game])
