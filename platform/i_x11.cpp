// What SDL does not tell truly about a window on X11: where the pointer is
// once it has left the window, the size the X server has really given the
// window, and whether a window manager is there to make it full screen. On
// any other window system these answer false.
#include "i_local.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct XWindow {
    Display* display;
    Window window;
};

bool FindXWindow(SDL_Window* window, XWindow& found) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    found = {info.info.x11.display, info.info.x11.window};
    return true;
}

// The window that a property of a window names, or None.
Window WindowProperty(Display* display, Window window, Atom property) {
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data) XFree(data);
    return named;
}

bool ListsAtom(Display* display, Window window, Atom property, Atom wanted) {
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    bool listed = false;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, XA_ATOM, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !listed; ++i) listed = atoms[i] == wanted;
    }
    if (data) XFree(data);
    return listed;
}

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

bool PointerInWindowPixels(SDL_Window* window, int* x, int* y) {
    XWindow target;
    if (!FindXWindow(window, target)) return false;
    Window root, child;
    int rootX, rootY;
    unsigned int buttons;
    // Relative to the window itself, whatever frame a window manager has put
    // round it; false when the pointer is on another screen.
    return XQueryPointer(target.display, target.window, &root, &child, &rootX, &rootY, x, y, &buttons) == True;
}

bool RealWindowSize(SDL_Window* window, int* width, int* height) {
    XWindow target;
    XWindowAttributes attributes;
    if (!FindXWindow(window, target) || !XGetWindowAttributes(target.display, target.window, &attributes)) {
        return false;
    }
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

bool LacksFullScreenWindowManager(SDL_Window* window) {
    XWindow target;
    if (!FindXWindow(window, target)) return false;
    Display* display = target.display;
    Window root = DefaultRootWindow(display);
    // A window manager that has ended may have left its properties behind;
    // its check window, gone with it, gives it away. Asking about a window
    // that is gone is an X error, which must not end the game.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    Window manager = WindowProperty(display, root, check);
    bool running = manager != None && WindowProperty(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    return !running || !ListsAtom(display, root, XInternAtom(display, "_NET_SUPPORTED", False),
                                  XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}
