// Coverage-guided fuzzing of the RTF reader: any input must return without crashing, hanging
// or leaking, and the document must stay within a linear bound of the input.
#include "platform/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

QGuiApplication* application() {
    static int argc = 1;
    static char name[] = "rtf_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    application();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    const zorv::RtfReadResult r = zorv::ReadRtf(input, doc);
    if (r.ok != r.error.isEmpty()) std::abort();
    if (doc.characterCount() > 8 * input.size() + 16) std::abort();
    // Walk the result once so that a broken document structure shows up here.
    (void)doc.toPlainText();
    return 0;
}
