// What the GUI thread hands to the preview thread. The emitter belongs to the
// preview thread alone: the GUI thread records each setter call here and the
// preview thread makes the calls at the start of its next frame, so a frame
// never sees a change half made and nothing has to wait for an emitter that
// does not exist yet. Texture reloads and the panel values a reload reads
// travel the same way. Every member is guarded by one lock, held only for
// copying.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "panel_values.h"

struct ParticleEmitter;

namespace velpe {

// One call of an emitter setter, with its arguments.
struct EmitterCall {
    enum class Setter { Color, BlendMode, Zoom, Angle, AngleRange, Speed, EmitTime, Life, Gravity };
    Setter setter;
    float red = 0, green = 0, blue = 0;  // Color
    float number = 0;                    // Zoom, Speed, Life, Gravity
    int32_t whole = 0;                   // BlendMode, Angle, AngleRange, EmitTime

    static EmitterCall Color(float red, float green, float blue);
    static EmitterCall Float(Setter setter, float value);
    static EmitterCall Int(Setter setter, int32_t value);
    bool operator==(const EmitterCall&) const = default;
};

// Makes the call through the emitter's method table.
void ApplyCall(const EmitterCall& call, ParticleEmitter* emitter);

struct ReloadRequest {
    std::string texturePath;
    // The file is a private copy that goes once the texture is loaded.
    bool deleteAfterLoad = false;
};

class PreviewLink {
public:
    PreviewLink() = default;
    // Removes the private texture copy of a reload that never ran.
    ~PreviewLink();
    PreviewLink(const PreviewLink&) = delete;
    PreviewLink& operator=(const PreviewLink&) = delete;

    // GUI thread.
    void Queue(const EmitterCall& call);
    void PublishPanel(const PanelValues& panel);
    // A later request replaces one the preview has not taken yet; a private
    // copy the replaced request owned is removed then.
    void RequestReload(const ReloadRequest& request);

    // Preview thread.
    std::vector<EmitterCall> TakeCalls();
    PanelValues Panel() const;
    std::optional<ReloadRequest> TakeReload();
    // The preview has ended: later calls and requests are dropped (and a
    // private copy that comes with a request is removed at once).
    void Close();

private:
    mutable std::mutex lock_;
    std::vector<EmitterCall> calls_;
    PanelValues panel_;
    std::optional<ReloadRequest> reload_;
    bool closed_ = false;
};

}  // namespace velpe
