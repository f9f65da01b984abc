#pragma once
// The help topics: which viewer shows a key, under which band text, with which page, and which
// title band of which opener window the viewer gives its normal colour back on Close.
//
// A viewer never names the opener's class. Each topic names the opener's slot in prog.forms
// through a small accessor that returns the window only if it exists (the slot's existing()),
// and the band by its object name (every title band carries its control name, "Label1",
// "lblUseID", ...). So the openers in chemical/, environment/ and output/, which lie above core/,
// are reached without including their headers, and restoring a band never builds a window.

#include <span>
#include <string>
#include <string_view>

#include "core/HelpViewer.h"

class QLabel;

namespace zorv {

struct Forms;
class Window;

struct HelpTopic {
    std::string_view key;       // compared exactly, letter case included
    HelpViewer viewer;
    std::string_view bandText;  // the viewer's own band text
    std::string_view page;      // appended to the program folder
    // The opener's window if it exists; null for the topics whose opener greys no band.
    Window* (*opener)(Forms&);
    const char* bandName;       // object name of the opener's title band; null with no band
};

// Every topic, in table order.
std::span<const HelpTopic> helpTopics();

// The topic of key among the keys the given viewer knows; null for any other key.
const HelpTopic* findHelpTopic(HelpViewer viewer, const std::string& key);

// The opener's title band of a topic, if the topic has one and its window exists; never builds it.
QLabel* openerBand(Forms& forms, const HelpTopic& topic);

}  // namespace zorv
