// Helpers of the editor's tests (header only: only the editor tests link
// the editor). Scripted stand-ins for the file dialogs and message boxes, a
// real emitter that the queued setter calls are applied to, as the preview
// thread does at the start of a frame, and for the Qt front-end a
// QApplication on a chosen platform.
#pragma once

#ifdef _WIN32
#include <windows.h>

#include <commctrl.h>
#else
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QtGlobal>
#endif

#include <cstdlib>
#include <optional>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor_session.h"
#include "particles/particle_emitter.h"
#include "preview_link.h"
#include "property_panel.h"

namespace velmor::test {

#ifndef _WIN32
// The process's one QApplication, created on first use. `platform` is the Qt
// platform plugin ("offscreen" for widget tests, "xcb" on the test X server).
// It is never destroyed: destroyed among the exit-time statics, it would
// outlive parts of Qt it still refers to.
inline QApplication& EditorApplication(const char* platform) {
    static int argc = 1;
    static char name[] = "velpe_test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [platform] {
        qputenv("QT_QPA_PLATFORM", platform);
        return new QApplication(argc, argv);
    }();
    return *application;
}
#endif

// Whatever the front-end needs before its main window is built: the
// QApplication (offscreen) or the common control classes.
inline void StartEditorFrontEnd() {
#ifdef _WIN32
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_COOL_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&classes);
#else
    EditorApplication("offscreen");
#endif
}

// The text a control of the panel shows (a text field, a spin box).
inline std::string ControlText(const velpe::PropertyPanel& panel, int controlId) {
#ifdef _WIN32
    char text[256] = {};
    GetWindowTextA(panel.TextOf(controlId), text, sizeof text);
    return text;
#else
    QWidget* control = panel.Control(controlId);
    if (auto* field = qobject_cast<QLineEdit*>(control)) return field->text().toStdString();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) return spin->text().toStdString();
    return {};
#endif
}

// Sets an environment variable (removes it, for nullptr) while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(name, value);
    }
    ~ScopedEnv() { Set(name_, old_ ? old_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    static void Set(const char* name, const char* value) {
#ifdef _WIN32
        // An empty value removes the variable there.
        _putenv_s(name, value ? value : "");
#else
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
#endif
    }
    const char* name_;
    std::optional<std::string> old_;
};

// Points the system's temporary folder (as std::filesystem and the editor
// find it) at `folder` while it lives.
class TemporaryFolderOverride {
public:
    explicit TemporaryFolderOverride(const std::string& folder) {
#ifdef _WIN32
        for (const char* name : {"TMP", "TEMP"}) overrides_.push_back(std::make_unique<ScopedEnv>(name, folder.c_str()));
#else
        overrides_.push_back(std::make_unique<ScopedEnv>("TMPDIR", folder.c_str()));
#endif
    }

private:
    std::vector<std::unique_ptr<ScopedEnv>> overrides_;
};

struct DialogCall {
    std::string kind;  // "open", "save", "yesno", "message", "savechanges"
    std::string title;
    std::string defaultName;  // file dialogs; the text for the others
    std::vector<std::string> filters;
};

// Answers file dialogs from a script (empty when the script has run out, as
// for a cancelled dialog) and records every question.
class ScriptedDialogs : public velpe::EditorDialogs {
public:
    std::deque<std::string> fileAnswers;
    bool yesNoAnswer = true;
    // The answer to "Save changes to ...?": No goes on as if nothing were asked.
    velpe::SaveChoice saveChangesAnswer = velpe::SaveChoice::No;
    std::vector<DialogCall> calls;

    std::string AskOpenFile(const std::string& title, const std::string& defaultName,
                            const std::vector<std::string>& filters) override {
        calls.push_back({"open", title, defaultName, filters});
        return NextAnswer();
    }
    std::string AskSaveFile(const std::string& title, const std::string& defaultName,
                            const std::vector<std::string>& filters) override {
        calls.push_back({"save", title, defaultName, filters});
        return NextAnswer();
    }
    bool AskYesNo(const std::string& caption, const std::string& text) override {
        calls.push_back({"yesno", caption, text, {}});
        return yesNoAnswer;
    }
    void ShowMessage(const std::string& caption, const std::string& text, velpe::MessageKind) override {
        calls.push_back({"message", caption, text, {}});
    }
    velpe::SaveChoice AskSaveChanges(const std::string& caption, const std::string& text) override {
        calls.push_back({"savechanges", caption, text, {}});
        return saveChangesAnswer;
    }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& call : calls) n += call.kind == kind;
        return n;
    }

private:
    std::string NextAnswer() {
        if (fileAnswers.empty()) return "";
        std::string answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

// A real emitter (no GL needed for its setters) fed by a PreviewLink.
class LinkedEmitter {
public:
    LinkedEmitter() : emitter_(velCreateParticleEmitter()) {}
    ~LinkedEmitter() { velDeleteParticleEmitter(emitter_); }
    LinkedEmitter(const LinkedEmitter&) = delete;
    LinkedEmitter& operator=(const LinkedEmitter&) = delete;

    // Makes the queued calls, as the preview does at the start of its frame.
    std::vector<velpe::EmitterCall> ApplyQueued(velpe::PreviewLink& link) {
        std::vector<velpe::EmitterCall> calls = link.TakeCalls();
        for (const auto& call : calls) velpe::ApplyCall(call, emitter_);
        return calls;
    }
    ParticleEmitter* operator->() const { return emitter_; }
    ParticleEmitter* get() const { return emitter_; }

private:
    ParticleEmitter* emitter_;
};

}  // namespace velmor::test
