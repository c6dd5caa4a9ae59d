"""The renderer the game starts with on a display without a GPU: SDL's
software renderer, without loading OpenGL at all (which here would only be
Mesa's CPU rasteriser); a renderer the player names in SDL_RENDER_DRIVER wins."""

import os

from harness import run, running_game

OPENGL_LIBRARIES = ("libGL.so", "libGLX", "libEGL", "swrast_dri", "libLLVM")


def opengl_libraries_loaded(game):
    with open(f"/proc/{game.process.pid}/maps") as maps:
        text = maps.read()
    return sorted(name for name in OPENGL_LIBRARIES if name in text)


def with_render_driver(driver, check):
    kept = os.environ.pop("SDL_RENDER_DRIVER", None)
    if driver:
        os.environ["SDL_RENDER_DRIVER"] = driver
    try:
        check()
    finally:
        os.environ.pop("SDL_RENDER_DRIVER", None)
        if kept is not None:
            os.environ["SDL_RENDER_DRIVER"] = kept


def starts_on_the_software_renderer_without_opengl(args):
    if os.path.exists("/dev/dri") or os.path.exists("/dev/nvidiactl"):
        return  # with a GPU here, the game looks at what OpenGL offers first
    def check():
        with running_game(args) as game:
            assert opengl_libraries_loaded(game) == [], opengl_libraries_loaded(game)
            game.close_and_expect_a_clean_end()
    with_render_driver(None, check)


def a_renderer_named_by_the_player_wins(args):
    def check():
        with running_game(args) as game:
            assert "libGLX" in opengl_libraries_loaded(game), "asked for opengl"
            game.close_and_expect_a_clean_end()
    with_render_driver("opengl", check)


if __name__ == "__main__":
    run([starts_on_the_software_renderer_without_opengl, a_renderer_named_by_the_player_wins])
