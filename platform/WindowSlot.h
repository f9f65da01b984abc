#pragma once
// Holds one window of the program by its lifetime rules: the slot knows whether the window
// exists without building it; touching it (get(), ->) builds it hidden and runs its load step;
// destroy() hides it and deletes it later, so it is safe inside the window's own handler.

#include <QPointer>

#include "platform/Window.h"

namespace zorv {

template <class Context, class T>
class WindowSlot {
public:
    explicit WindowSlot(Context& context) : context_(context) {}
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;
    ~WindowSlot() { delete window_.data(); }

    bool exists() const { return !window_.isNull(); }

    // The window, built hidden with its load step when it does not exist.
    T& get()
    {
        if (window_.isNull()) {
            T* built = new T(context_);
            window_ = built;
            built->Form_Load();
        }
        return *static_cast<T*>(window_.data());
    }
    T* operator->() { return &get(); }

    // The window if it exists, without building it.
    T* ifExists() { return window_.isNull() ? nullptr : static_cast<T*>(window_.data()); }
    // The same as a plain window, for code that does not know the window's class.
    Window* existing() const { return window_.data(); }

    void destroy()
    {
        if (window_.isNull())
            return;
        Window* w = window_.data();
        window_.clear();
        w->hide();
        w->deleteLater();
    }

private:
    Context& context_;
    QPointer<Window> window_;
};

}  // namespace zorv
