#pragma once
// The cases that print through the real printer (QtPrinter) to its PDF files run only where it
// would write them: with a default printer installed (QtPrinter::hasDefaultPrinter()), its jobs
// would go to that printer instead, so those cases skip with this reason.

namespace zorv::test {

inline constexpr const char* kPrinterInstalled = "a default printer is installed: print jobs would go to it, not to PDF files";

}  // namespace zorv::test
