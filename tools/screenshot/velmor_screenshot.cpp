// Saves a PNG of the top-most visible window of the current display (or of the
// whole screen with --root), read with XGetImage: the front buffer of a GL
// window cannot be read back from GL itself after presenting.
//   velmor_screenshot out.png [--root]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool WritePng(const char* path, int width, int height, const std::vector<unsigned char>& rgb) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<unsigned char*>(&rgb[size_t(y) * width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// The top-most viewable child of the root that is larger than a tooltip.
Window TopWindow(Display* display, Window root) {
    Window rootReturn, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return 0;
    for (int i = int(count) - 1; i >= 0 && !found; --i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width >= 100 && attributes.height >= 100 && attributes.c_class == InputOutput) {
            found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmor_screenshot out.png [--root]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "velmor_screenshot: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    Window target = (argc > 2 && std::strcmp(argv[2], "--root") == 0) ? root : TopWindow(display, root);
    if (!target) target = root;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, target, &attributes);
    XImage* image = XGetImage(display, target, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "velmor_screenshot: XGetImage failed\n");
        return 1;
    }
    std::vector<unsigned char> rgb(size_t(image->width) * image->height * 3);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* out = &rgb[(size_t(y) * image->width + x) * 3];
            out[0] = (pixel >> 16) & 0xFF;
            out[1] = (pixel >> 8) & 0xFF;
            out[2] = pixel & 0xFF;
        }
    }
    const bool ok = WritePng(argv[1], image->width, image->height, rgb);
    XDestroyImage(image);
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
