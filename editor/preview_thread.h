// The preview thread: it owns the engine context, its OpenGL context and the
// emitter being edited, all created on it and used nowhere else. The engine
// window is re-parented into the main window's preview container. Each frame
// it makes the setter calls the GUI thread queued, follows a right-button
// drag, reloads the texture when asked, then emits, draws and presents. It
// reaches the GUI only through the thumbnail callback, which the GUI side
// turns into a queued call.
#pragma once

#include <QImage>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "preview_link.h"
#include "velmor/velmor.h"

namespace velpe {

class PreviewThread {
public:
    // Called on the preview thread with each decoded texture thumbnail.
    using ThumbnailSink = std::function<void(const QImage&)>;

    PreviewThread(PreviewLink& link, ThumbnailSink thumbnailSink);
    ~PreviewThread();  // Stop()
    PreviewThread(const PreviewThread&) = delete;
    PreviewThread& operator=(const PreviewThread&) = delete;

    // Starts the thread: the engine window opens at width x height and goes
    // into `container`; the emitter starts with `texturePath`.
    void Start(VelHandle container, int width, int height, std::string texturePath);
    // Ends the frame loop, closes the engine window and waits for the thread.
    // Must run before the container's native window goes.
    void Stop();
    bool Running() const { return thread_.joinable(); }

private:
    int Run(VelHandle container, int width, int height, std::string texturePath);

    PreviewLink& link_;
    ThumbnailSink thumbnailSink_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace velpe
