#pragma once
// The splash window: the program's name, a three-line description, the maker's notice and the
// version text. Its timer runs from the moment the window is built and, three seconds later,
// shows the main window and destroys the splash.

#include "platform/Window.h"

class QGroupBox;
class QLabel;
class QTimer;

namespace zorv {

class Program;

// The splash's texts, as stored (line breaks CR LF).
inline constexpr const char* SplashVersionText = "Version 3.00";
inline constexpr const char* SplashNoticeText = "\xC2\xA9 2026 Zorv developers";
inline constexpr const char* SplashDescription =
    "A Model to Calculate\r\nChemical Behaviour in a\r\nSurface Soil Layer including Roots";
inline constexpr const char* SplashOrganisation = "The Zorv Project";
inline constexpr int SplashInterval = 3000;  // ms

class frmSplash : public Window {
    Q_OBJECT
public:
    explicit frmSplash(Program& prog);

    void Form_Load() override;
    // The timer's event: hands over to the main window.
    void SplashTimer_Timer();

    QTimer* SplashTimer;
    QGroupBox* Frame1;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;

    // Label2's and Label3's captions exactly as set (CR LF breaks); the labels show them with LF.
    std::string Label2Caption;
    std::string Label3Caption;

private:
    Program& prog;
};

}  // namespace zorv
