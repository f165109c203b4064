// The Xlib, MIT-SHM and Xcursor interfaces of the presenter. The types, constants and macros are
// the system's; the functions are reached through a table of entry points that LoadX11 fills
// when the presenter first opens a display, so that a headless process does not load them.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>

// The functions the presenter calls; a function missing here does not link.
#define PLATFORM_X11_FUNCTIONS(X)                                                                                      \
  X(XAllocClassHint)                                                                                                   \
  X(XAllocSizeHints)                                                                                                   \
  X(XAllocWMHints)                                                                                                     \
  X(XChangeProperty)                                                                                                   \
  X(XCreateBitmapFromData)                                                                                             \
  X(XCreateColormap)                                                                                                   \
  X(XCreateFontCursor)                                                                                                 \
  X(XCreateGC)                                                                                                         \
  X(XCreateIC)                                                                                                         \
  X(XCreateImage)                                                                                                      \
  X(XCreatePixmapCursor)                                                                                               \
  X(XCreateWindow)                                                                                                     \
  X(XDefineCursor)                                                                                                     \
  X(XDeleteProperty)                                                                                                   \
  X(XDestroyIC)                                                                                                        \
  X(XDestroyWindow)                                                                                                    \
  X(XFilterEvent)                                                                                                      \
  X(XFlush)                                                                                                            \
  X(XFree)                                                                                                             \
  X(XFreeColormap)                                                                                                     \
  X(XFreeCursor)                                                                                                       \
  X(XFreeGC)                                                                                                           \
  X(XFreePixmap)                                                                                                       \
  X(XGetErrorDatabaseText)                                                                                             \
  X(XGetErrorText)                                                                                                     \
  X(XGetICValues)                                                                                                      \
  X(XGetInputFocus)                                                                                                    \
  X(XGetWindowProperty)                                                                                                \
  X(XGrabPointer)                                                                                                      \
  X(XInitThreads)                                                                                                      \
  X(XInternAtom)                                                                                                       \
  X(XLookupKeysym)                                                                                                     \
  X(XLockDisplay)                                                                                                      \
  X(XLookupString)                                                                                                     \
  X(XMapRaised)                                                                                                        \
  X(XMapWindow)                                                                                                        \
  X(XMatchVisualInfo)                                                                                                  \
  X(XMoveResizeWindow)                                                                                                 \
  X(XMoveWindow)                                                                                                       \
  X(XNextEvent)                                                                                                        \
  X(XOpenDisplay)                                                                                                      \
  X(XOpenIM)                                                                                                           \
  X(XPending)                                                                                                          \
  X(XPutImage)                                                                                                         \
  X(XRaiseWindow)                                                                                                      \
  X(XRefreshKeyboardMapping)                                                                                           \
  X(XResizeWindow)                                                                                                     \
  X(XSelectInput)                                                                                                      \
  X(XSendEvent)                                                                                                        \
  X(XSetClassHint)                                                                                                     \
  X(XSetErrorHandler)                                                                                                  \
  X(XSetICFocus)                                                                                                       \
  X(XSetInputFocus)                                                                                                    \
  X(XSetLocaleModifiers)                                                                                               \
  X(XSetTransientForHint)                                                                                              \
  X(XSetWMHints)                                                                                                       \
  X(XSetWMName)                                                                                                        \
  X(XSetWMNormalHints)                                                                                                 \
  X(XSetWMProtocols)                                                                                                   \
  X(XShmAttach)                                                                                                        \
  X(XShmCreateImage)                                                                                                   \
  X(XShmDetach)                                                                                                        \
  X(XShmPutImage)                                                                                                      \
  X(XShmQueryExtension)                                                                                                \
  X(XSync)                                                                                                             \
  X(XTranslateCoordinates)                                                                                             \
  X(XUndefineCursor)                                                                                                   \
  X(XUngrabPointer)                                                                                                    \
  X(XUnlockDisplay)                                                                                                    \
  X(XUnmapWindow)                                                                                                      \
  X(XUnsetICFocus)                                                                                                     \
  X(XWithdrawWindow)                                                                                                   \
  X(XcursorImageCreate)                                                                                                \
  X(XcursorImageDestroy)                                                                                               \
  X(XcursorImageLoadCursor)                                                                                            \
  X(XcursorLibraryLoadCursor)                                                                                          \
  X(XkbSetDetectableAutoRepeat)                                                                                        \
  X(Xutf8LookupString)                                                                                                 \
  X(Xutf8TextListToTextProperty)

namespace platform {

// Each entry has the type the system header declares; null until LoadX11 succeeds.
struct X11Functions
{
// For XFlush this gives decltype(&::XFlush) XFlush, a member of type int (*)(Display*). The
// operand of decltype is not evaluated, so naming the function here leaves the linker nothing to
// resolve. The member bears the function's own name, so the struct has to come before the macros
// that redefine those names.
#define PLATFORM_X11_ENTRY(name) decltype(&::name) name;
  // LoadX11 walks the same list, so a function added there gets its entry and its lookup together.
  // Its redirecting macro further down has to be added by hand; without it, a call would still
  // name the system's function and not the table.
  PLATFORM_X11_FUNCTIONS(PLATFORM_X11_ENTRY)
#undef PLATFORM_X11_ENTRY
};
// The macros below call through this table with no lock and no null test, so LoadX11 must have
// returned true before the first X call of the process.
extern X11Functions x11;

// Loads libX11, libXext and libXcursor once and fills the table; false (with a line of debug
// output) when one of them or one of the functions is missing, leaving the table empty.
// Thread-safe.
bool LoadX11();

}  // namespace platform

#if !defined(PLATFORM_X11_LOADER)
// From here on the plain names mean table entries: XFree(p) becomes (::platform::x11.XFree)(p),
// and the inner name is not expanded again. An X header first included after this point would have
// its own declarations rewritten, so one that is needed belongs with the includes at the top. The
// loader defines PLATFORM_X11_LOADER to leave these macros out, since table.XFree would otherwise
// turn into table.(::platform::x11.XFree), which does not compile.
#define XAllocClassHint (::platform::x11.XAllocClassHint)
// Like the class and WM hints beside it, the structure comes back null when memory runs out and is
// released with XFree.
#define XAllocSizeHints (::platform::x11.XAllocSizeHints)
#define XAllocWMHints (::platform::x11.XAllocWMHints)
// Data of format 32 is passed as an array of long, 8 bytes per item on 64-bit Linux, although the
// server stores 32 bits of each.
#define XChangeProperty (::platform::x11.XChangeProperty)
#define XCreateBitmapFromData (::platform::x11.XCreateBitmapFromData)
#define XCreateColormap (::platform::x11.XCreateColormap)
#define XCreateFontCursor (::platform::x11.XCreateFontCursor)
#define XCreateGC (::platform::x11.XCreateGC)
// Variadic, and the entry's type keeps the ellipsis: the names and values go unchecked by the
// compiler, and the list must end with a null pointer, as it does in MakeInputContext.
#define XCreateIC (::platform::x11.XCreateIC)
// XDestroyImage needs no entry, because Xutil.h makes it a macro that calls through the image's
// own function pointer. It frees the pixels as well, so they must come from malloc, or the data
// pointer must be cleared first.
#define XCreateImage (::platform::x11.XCreateImage)
// The source and mask are pixmaps of depth 1, and both may be freed once the cursor is made.
#define XCreatePixmapCursor (::platform::x11.XCreatePixmapCursor)
// A window whose depth differs from its parent's needs a colormap for its own visual and a border
// pixel among its attributes; with the defaults taken from the parent, the server answers
// BadMatch.
#define XCreateWindow (::platform::x11.XCreateWindow)
#define XDefineCursor (::platform::x11.XDefineCursor)
#define XDeleteProperty (::platform::x11.XDeleteProperty)
#define XDestroyIC (::platform::x11.XDestroyIC)
#define XDestroyWindow (::platform::x11.XDestroyWindow)
// This is how the input method gets to see events. One for which it returns True has been used up
// and must not be converted as well, or a composed key would be typed twice.
#define XFilterEvent (::platform::x11.XFilterEvent)
// Requests gather in a buffer on the client's side, so one that nothing follows, like the ping's
// answer in ConvertEvent, needs this to leave at once.
#define XFlush (::platform::x11.XFlush)
#define XFree (::platform::x11.XFree)
#define XFreeColormap (::platform::x11.XFreeColormap)
#define XFreeCursor (::platform::x11.XFreeCursor)
#define XFreeGC (::platform::x11.XFreeGC)
#define XFreePixmap (::platform::x11.XFreePixmap)
#define XGetErrorDatabaseText (::platform::x11.XGetErrorDatabaseText)
#define XGetErrorText (::platform::x11.XGetErrorText)
// Returns null on success and otherwise the name of the value it could not read, hence the
// comparison with nullptr in MakeInputContext.
#define XGetICValues (::platform::x11.XGetICValues)
#define XGetInputFocus (::platform::x11.XGetInputFocus)
// The returned data belongs to the caller, who releases it with XFree. Items of format 32 are
// again stored as long.
#define XGetWindowProperty (::platform::x11.XGetWindowProperty)
#define XGrabPointer (::platform::x11.XGrabPointer)
// Has to come before the other Xlib calls of the process for XLockDisplay to be relied on.
#define XInitThreads (::platform::x11.XInitThreads)
#define XInternAtom (::platform::x11.XInternAtom)
#define XLookupKeysym (::platform::x11.XLookupKeysym)
// Keeps other threads out of the display over several calls; each lock needs its XUnlockDisplay,
// on early returns too.
#define XLockDisplay (::platform::x11.XLockDisplay)
#define XLookupString (::platform::x11.XLookupString)
#define XMapRaised (::platform::x11.XMapRaised)
#define XMapWindow (::platform::x11.XMapWindow)
#define XMatchVisualInfo (::platform::x11.XMatchVisualInfo)
#define XMoveResizeWindow (::platform::x11.XMoveResizeWindow)
#define XMoveWindow (::platform::x11.XMoveWindow)
// Blocks while no event is queued, so a thread that must not wait asks XPending first.
#define XNextEvent (::platform::x11.XNextEvent)
#define XOpenDisplay (::platform::x11.XOpenDisplay)
// Null when no input method can be opened. MakeInputContext then makes no context, and ConvertKey,
// given a null ic, derives the text from the keysym. The locale modifiers must be set before this
// call, as OpenInputMethod does.
#define XOpenIM (::platform::x11.XOpenIM)
#define XPending (::platform::x11.XPending)
#define XPutImage (::platform::x11.XPutImage)
#define XRaiseWindow (::platform::x11.XRaiseWindow)
// XLookupKeysym and XLookupString read a keyboard map that Xlib caches; after a MappingNotify this
// call renews it.
#define XRefreshKeyboardMapping (::platform::x11.XRefreshKeyboardMapping)
#define XResizeWindow (::platform::x11.XResizeWindow)
#define XSelectInput (::platform::x11.XSelectInput)
// The mask chooses the receivers: sent to the root with both substructure masks, as the ping's
// answer is, an event reaches the window manager.
#define XSendEvent (::platform::x11.XSendEvent)
#define XSetClassHint (::platform::x11.XSetClassHint)
// The handler is one for the whole process, not one per display, and the call returns the previous
// one so that it can be put back. The default handler ends the process, and a handler must not
// send requests to the display itself.
#define XSetErrorHandler (::platform::x11.XSetErrorHandler)
#define XSetICFocus (::platform::x11.XSetICFocus)
// A window that is not viewable when the server handles this causes a BadMatch error, which
// arrives later through the error handler and not as a return value.
#define XSetInputFocus (::platform::x11.XSetInputFocus)
#define XSetLocaleModifiers (::platform::x11.XSetLocaleModifiers)
#define XSetTransientForHint (::platform::x11.XSetTransientForHint)
#define XSetWMHints (::platform::x11.XSetWMHints)
#define XSetWMName (::platform::x11.XSetWMName)
#define XSetWMNormalHints (::platform::x11.XSetWMNormalHints)
// The window manager sends the close request and the ping that ConvertEvent answers only to
// windows that list those protocols here.
#define XSetWMProtocols (::platform::x11.XSetWMProtocols)
// Success only means that the request was queued. A server that cannot reach the segment reports
// it later as an X error, so the outcome is known only after an XSync.
#define XShmAttach (::platform::x11.XShmAttach)
#define XShmCreateImage (::platform::x11.XShmCreateImage)
#define XShmDetach (::platform::x11.XShmDetach)
// The server reads the pixels from the segment when it gets to the request, not during the call,
// so they must stay unchanged until the completion event or an XSync.
#define XShmPutImage (::platform::x11.XShmPutImage)
#define XShmQueryExtension (::platform::x11.XShmQueryExtension)
// Returns once the server has handled every request sent, with the error handler already run for
// those that failed. A last argument of True also throws away the queued events, input included.
#define XSync (::platform::x11.XSync)
#define XTranslateCoordinates (::platform::x11.XTranslateCoordinates)
#define XUndefineCursor (::platform::x11.XUndefineCursor)
#define XUngrabPointer (::platform::x11.XUngrabPointer)
#define XUnlockDisplay (::platform::x11.XUnlockDisplay)
#define XUnmapWindow (::platform::x11.XUnmapWindow)
#define XUnsetICFocus (::platform::x11.XUnsetICFocus)
// Besides unmapping, it sends the root a synthetic UnmapNotify, so the window manager also lets go
// of a window that is iconified and thus already unmapped.
#define XWithdrawWindow (::platform::x11.XWithdrawWindow)
// The pixels are 32-bit ARGB with the colours already multiplied by alpha: half-transparent white
// is 0x80808080, not 0x80FFFFFF.
#define XcursorImageCreate (::platform::x11.XcursorImageCreate)
// The image may go as soon as XcursorImageLoadCursor has made a cursor from it; the cursor itself
// is released with XFreeCursor.
#define XcursorImageDestroy (::platform::x11.XcursorImageDestroy)
#define XcursorImageLoadCursor (::platform::x11.XcursorImageLoadCursor)
// Looks a cursor up by name in the user's theme and gives 0 when there is none, so the result
// needs a test before use.
#define XcursorLibraryLoadCursor (::platform::x11.XcursorLibraryLoadCursor)
// Without it, a held key arrives as release and press pairs, and ConvertKey would report a key up
// at every repeat.
#define XkbSetDetectableAutoRepeat (::platform::x11.XkbSetDetectableAutoRepeat)
// Defined for presses only, which is why ConvertKey sends releases to XLookupString. Text too long
// for the buffer gives the status XBufferOverflow, and ConvertKey then treats the key as having no
// text.
#define Xutf8LookupString (::platform::x11.Xutf8LookupString)
// A negative result is an error, while a positive one counts the characters that could not be
// converted, so a test for nonzero would also reject usable text. The property's value is released
// with XFree.
#define Xutf8TextListToTextProperty (::platform::x11.Xutf8TextListToTextProperty)
#endif
