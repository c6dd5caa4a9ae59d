// What SDL does not tell truly about a window on X11: where the pointer is
// once it has left the window, the size the X server has really given the
// window, and whether a window manager is there to make it full screen. On
// any other window system these answer false.
#include "i_local.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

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

// The items of a property of 32-bit values (Xlib hands them over as longs),
// none when it is missing or of another type.
std::vector<unsigned long> PropertyItems(Display* display, Window window, Atom property, Atom type,
                                         long mostItems) {
    Atom foundType;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, mostItems, False, type, &foundType, &format, &count,
                           &remaining, &data) == Success &&
        foundType == type && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// The window that a property of a window names, or None.
Window WindowProperty(Display* display, Window window, Atom property) {
    std::vector<unsigned long> items = PropertyItems(display, window, property, XA_WINDOW, 1);
    return items.size() == 1 ? items[0] : None;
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
    if (!running) return true;
    std::vector<unsigned long> supported =
        PropertyItems(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
    Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    return std::find(supported.begin(), supported.end(), fullScreen) == supported.end();
}
