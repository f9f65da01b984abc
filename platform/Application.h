#pragma once
// The one owner of a run's Qt application and of what lives inside it: the program's main, the
// test binaries' main and the benchmark programs' main each build one of these first, and hand it
// what they build on the application (the desktop and the Program, a benchmark's state). What it
// owns goes before the application, the last made first: windows, fonts and pictures never outlive
// the application's font database and window system, whatever the order in which a main or a
// benchmark happened to make them.
//
//     zorv::Application app(argc, argv);
//     QtDesktop& desktop = app.make<QtDesktop>(folder);
//     Program& prog = app.make<Program>(desktop, folder, TouchMainWindow);
//     return app.exec();
//
// Before the application is built, a run whose environment names no runtime folder
// (XDG_RUNTIME_DIR unset or empty) is given a private one (EnsureRuntimeFolder), so that the
// platform and the file dialogs find one without warning about it.

#include <QString>

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

class QApplication;

namespace zorv {

class Application {
public:
    // What the application is set up with once it is built.
    enum class Look {
        Classic,            // the program's look: fonts, style, keys (ClassicLook.h)
        FontSubstitutions,  // the program's font substitutions alone (Fonts.h)
        Plain,              // Qt's defaults
    };

    // Builds the application on the command line (argc is kept by reference, as Qt asks). One at a
    // time per process.
    Application(int& argc, char** argv, Look look = Look::Classic);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Builds a T from args, owned by the application until its end, when it is destroyed before
    // the application (the objects made last first).
    template <class T, class... Args>
    T& make(Args&&... args)
    {
        auto held = std::make_unique<Held<T>>(std::forward<Args>(args)...);
        T& value = held->value;
        owned_.push_back(std::move(held));
        return value;
    }

    // The T that the first call of once() made (default-built), for every later call: state shared
    // by the code that runs inside the application (each benchmark of a program, say), built where
    // it is first needed and gone before the application. Objects of make() are not its.
    template <class T>
    T& once()
    {
        for (const std::unique_ptr<Owned>& o : owned_)
            if (o->once && o->type == std::type_index(typeid(T)))
                return static_cast<Held<T>&>(*o).value;
        T& value = make<T>();
        owned_.back()->once = true;
        return value;
    }

    // Destroys every object made so far (the last made first) and deletes the windows they left
    // for deletion; the application stays.
    void destroyOwned();

    // Runs the application's event loop until it quits.
    int exec();

    // The application of the running process; null where none is built.
    static Application* instance();

private:
    struct Owned {
        explicit Owned(std::type_index t) : type(t) {}
        virtual ~Owned() = default;
        std::type_index type;
        bool once = false;  // made by once(), for its later calls
    };
    template <class T>
    struct Held final : Owned {
        template <class... Args>
        explicit Held(Args&&... args) : Owned(typeid(T)), value(std::forward<Args>(args)...)
        {
        }
        T value;
    };

    std::unique_ptr<QApplication> qt_;
    std::vector<std::unique_ptr<Owned>> owned_;
};

// Where the environment names no runtime folder (XDG_RUNTIME_DIR unset or empty), names one of the
// user's, private to the user (mode 0700), as the desktop's session would: "runtime-<user>" in
// the temporary folder (QDir::tempPath()), made when it is missing and made private when it is
// the user's folder with other modes. Where that name is taken by what is not the user's folder (a
// file, a link, another user's folder), a new private folder "zorv-runtime-XXXXXX" there. Returns
// the folder named, or an empty text when the environment named one already or none could be
// made (Qt then falls back and warns, as before).
QString EnsureRuntimeFolder();

}  // namespace zorv
