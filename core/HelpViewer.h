#pragma once
// The two help viewers: which one a help topic is shown in and which one ShowHelp opens.

namespace zorv {

enum class HelpViewer { Large, Small };

}  // namespace zorv
