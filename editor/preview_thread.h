// The preview thread: it owns the engine context, its OpenGL context and the
// emitter being edited, all created on it and used nowhere else. The engine
// window is re-parented into the main window's preview container. Each frame
// it makes the setter calls the GUI thread queued, follows a right-button
// drag, reloads the texture when asked, then emits, draws and presents. It
// reaches the GUI only through the thumbnail callback, which each front-end
// hands over to its GUI thread. No toolkit is used here: the Qt and the Win32
// front-ends run the same thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "preview_link.h"
#include "velmor/velmor.h"
#include "velmor_host.h"

namespace velpe {

class PreviewThread {
public:
    // Called on the preview thread with each texture it decoded for the
    // thumbnail; not called when a texture cannot be decoded.
    using ThumbnailSink = std::function<void(const velmor::host::DecodedPicture&)>;
    // Called on the preview thread with each frame drawn, before it is
    // presented, with the engine's OpenGL context current. Lets a test read
    // the frame back where the screen cannot show it.
    using FrameObserver = std::function<void()>;

    PreviewThread(PreviewLink& link, ThumbnailSink thumbnailSink);
    ~PreviewThread();  // Stop()
    PreviewThread(const PreviewThread&) = delete;
    PreviewThread& operator=(const PreviewThread&) = delete;

    // Starts the thread: the engine window opens at width x height and goes
    // into `container`; the emitter starts with `texturePath`.
    void Start(VelHandle container, int width, int height, std::string texturePath);
    // Before Start only.
    void ObserveFrames(FrameObserver observer) { frameObserver_ = std::move(observer); }
    // Ends the frame loop, closes the engine window and waits for the thread.
    // Must run before the container's native window goes.
    void Stop();
    bool Running() const { return thread_.joinable(); }
    // Stop in two steps, for a GUI thread that must keep serving the messages
    // the preview's windows send it while they close: ask, then wait until
    // Finished() before Stop().
    void RequestStop() { stop_ = true; }
    bool Finished() const { return finished_; }

private:
    int Run(VelHandle container, int width, int height, std::string texturePath);
    // Decodes the texture and hands it to the sink (the image box is left as
    // it is when that fails).
    void ShowThumbnail(const std::string& texturePath);

    PreviewLink& link_;
    ThumbnailSink thumbnailSink_;
    FrameObserver frameObserver_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace velpe
