// Saves a PNG of the top-most visible window of the current display (or of the
// whole screen with --root), read with XGetImage: the front buffer of a GL
// window cannot be read back from GL itself after presenting.
//   velmor_screenshot out.png [--root]
// It also makes the small copies of the documentation's gallery: a PNG shrunk
// by a whole factor, averaging each square of pixels, to at most `width`
// pixels wide (tools/gallery.sh):
//   velmor_screenshot --shrink width in.png out.png
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// Reads `in`, averages factor x factor squares (the factor the smallest that
// makes the width fit), writes `out` as RGB.
int Shrink(int maxWidth, const char* in, const char* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, in)) {
        std::fprintf(stderr, "velmor_screenshot: cannot read %s: %s\n", in, image.message);
        return 1;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "velmor_screenshot: cannot decode %s: %s\n", in, image.message);
        return 1;
    }
    const int width = int(image.width), height = int(image.height);
    const int factor = width <= maxWidth ? 1 : (width + maxWidth - 1) / maxWidth;
    const int outWidth = width / factor, outHeight = height / factor;
    std::vector<unsigned char> shrunk(size_t(outWidth) * outHeight * 3);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += pixels[(size_t(y * factor + dy) * width + size_t(x * factor + dx)) * 3 + c];
                shrunk[(size_t(y) * outWidth + x) * 3 + c] = (unsigned char)(sum / unsigned(factor * factor));
            }
    return WritePng(out, outWidth, outHeight, shrunk) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--shrink") == 0) return Shrink(std::max(1, std::atoi(argv[2])), argv[3], argv[4]);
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
