// The environment field check of both environment dialogs: the name and the seventeen values in
// the order of the screen, each kind's steps with their messages, the two rules across fields
// and the pore-space rule, and what a rejection does to the boxes and the focus.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "EnvironmentFixture.h"
#include "core/FieldProtocol.h"
#include "environment/frmNewEnv.h"
#include "platform/Colours.h"

namespace zorv::test {
namespace {

using namespace EnvColumn;
// NameBox is -1 so it can never equal a record position, which index the value boxes from zero;
// boxOf sends it to the dialog's name widget instead of into the boxes span.
constexpr int NameBox = -1;

// Each kind is turned into a prompt and title pair by expected; Exponent, Fraction, SumOne and
// OCinOM all share the bounds title, so only the prompt tells them apart.
enum class Msg { Incomplete, NonNumeric, Exponent, Zero, Negative, Fraction, SumOne, OCinOM };

struct ValidationCase {
    const char* what;
    std::vector<std::pair<int, const char*>> edits;  // box (record position, or NameBox) and text
    std::optional<Msg> message;                      // none: the environment passes
    // Must hold at least one box whenever message is set, because runCases reads rejected.front()
    // to check the focus.
    std::vector<int> rejected = {};                  // left empty and highlighted; the first has the focus
};

// Where a case spoils two fields, only the earlier one in screen order is rejected: "empty name
// before empty area" names the name box, and "sum before an empty leaching rate" expects the sum
// rule rather than Incomplete. The numbers pin the edges as the check treats them: 3E+38 passes
// but 3.4E+38 is out of bounds, and 1E-40 is out of bounds while 1E-50 counts as zero.
const std::vector<ValidationCase> kCases = {
    {"valid environment", {}, std::nullopt},
    {"name of a blank", {{NameBox, " "}}, std::nullopt},
    {"empty name before empty area", {{NameBox, ""}, {Area, ""}}, Msg::Incomplete, {NameBox}},
    {"empty area", {{Area, ""}}, Msg::Incomplete, {Area}},
    {"area of a blank", {{Area, " "}}, Msg::NonNumeric, {Area}},
    {"area of zero", {{Area, "0"}}, Msg::Zero, {Area}},
    {"area of -5", {{Area, "-5"}}, Msg::Negative, {Area}},
    {"area of 3E+38", {{Area, "3E+38"}}, std::nullopt},
    {"area of 3.4E+38", {{Area, "3.4E+38"}}, Msg::Exponent, {Area}},
    {"area of 1E-40", {{Area, "1E-40"}}, Msg::Exponent, {Area}},
    {"area of 1E-50", {{Area, "1E-50"}}, Msg::Zero, {Area}},
    {"area beyond a double", {{Area, "1e999"}}, Msg::Exponent, {Area}},
    {"depth not a number", {{Depth, "abc"}}, Msg::NonNumeric, {Depth}},
    {"diffusion path of zero", {{DiffPath, "0"}}, Msg::Zero, {DiffPath}},
    {"air 1.5", {{VolFracAir, "1.5"}}, Msg::Fraction, {VolFracAir}},
    {"air -0.1", {{VolFracAir, "-0.1"}}, Msg::Fraction, {VolFracAir}},
    {"air 0", {{VolFracAir, "0"}}, std::nullopt},
    {"air 1.00000001 with water 0 and no roots", {{VolFracAir, "1.00000001"}, {VolFracWater, "0"}, {RootVol, "0"}},
     Msg::SumOne, {VolFracAir, VolFracWater}},
    {"air 0.6 with water 0.4", {{VolFracAir, "0.6"}, {VolFracWater, "0.4"}}, Msg::SumOne, {VolFracAir, VolFracWater}},
    {"water held as 0.5", {{VolFracAir, "0.5"}, {VolFracWater, "0.499999986"}, {RootVol, "0"}}, Msg::SumOne,
     {VolFracAir, VolFracWater}},
    {"water just below 0.5", {{VolFracAir, "0.5"}, {VolFracWater, "0.4999999"}, {RootVol, "0"}}, std::nullopt},
    {"sum before an empty leaching rate", {{VolFracAir, "0.6"}, {VolFracWater, "0.4"}, {LeachRate, ""}}, Msg::SumOne,
     {VolFracAir, VolFracWater}},
    {"non-numeric air before an empty density", {{VolFracAir, "abc"}, {DensWater, ""}}, Msg::NonNumeric,
     {VolFracAir}},
    {"air, water and roots fill the soil", {{VolFracAir, "0.5"}, {VolFracWater, "0.4"}, {RootVol, "0.1"}},
     Msg::SumOne, {VolFracAir, VolFracWater, RootVol}},
    {"air, water and roots leave room", {{VolFracAir, "0.5"}, {VolFracWater, "0.4"}, {RootVol, "0.09"}},
     std::nullopt},
    {"roots' own steps before the pore space", {{VolFracAir, "0.5"}, {VolFracWater, "0.4"}, {RootVol, "-0.1"}},
     Msg::Negative, {RootVol}},
    {"leaching rate of zero", {{LeachRate, "0"}}, Msg::Zero, {LeachRate}},
    {"negative boundary layer", {{BoundaryThick, "-1"}}, Msg::Negative, {BoundaryThick}},
    {"huge air diffusivity", {{DiffAir, "1E+39"}}, Msg::Exponent, {DiffAir}},
    {"water diffusivity not a number", {{DiffWater, "x"}}, Msg::NonNumeric, {DiffWater}},
    {"root volume -0.1", {{RootVol, "-0.1"}}, Msg::Negative, {RootVol}},
    {"root volume 1.5", {{RootVol, "1.5"}}, Msg::Fraction, {RootVol}},
    {"root volume 0", {{RootVol, "0"}}, std::nullopt},
    {"root lipid -0.1", {{RootLipid, "-0.1"}}, Msg::Fraction, {RootLipid}},
    {"water density of zero", {{DensWater, "0"}}, Msg::Zero, {DensWater}},
    {"organic matter density negative", {{DensOM, "-1000"}}, Msg::Negative, {DensOM}},
    {"mineral density empty", {{DensMM, ""}}, Msg::Incomplete, {DensMM}},
    {"root density before dry-soil carbon", {{DensRoots, "0"}, {FracOC, "abc"}}, Msg::Zero, {DensRoots}},
    {"dry-soil carbon 1.5", {{FracOC, "1.5"}}, Msg::Fraction, {FracOC}},
    {"equal carbon fractions", {{FracOC, "0.5"}, {FracOCinOM, "0.5"}}, Msg::OCinOM, {FracOC, FracOCinOM}},
    {"zero carbon fractions", {{FracOC, "0"}, {FracOCinOM, "0"}}, Msg::OCinOM, {FracOC, FracOCinOM}},
    {"zero dry-soil carbon", {{FracOC, "0"}, {FracOCinOM, "0.5"}}, std::nullopt},
    {"area before an empty organic-matter carbon", {{FracOCinOM, ""}, {Area, "0"}}, Msg::Zero, {Area}},
};

// Every test starts with the base fixture set up and then the database made, in that order.
class EnvValidation : public EnvironmentProgram {
public:
    void SetUp() override
    {
        EnvironmentProgram::SetUp();
        makeDatabase();
    }
    // The references point into prog.st.Msg, which outlives each comparison made with them.
    std::pair<const std::string&, const std::string&> expected(Msg m) const
    {
        const MessageTable& t = prog.st.Msg;
        switch (m) {
        case Msg::Incomplete: return {t.MsgIncomplete, t.MsgTitleIncomplete};
        case Msg::NonNumeric: return {t.MsgNonNumeric, t.MsgTitleNonNumeric};
        case Msg::Exponent: return {t.MsgExponent, t.MsgTitleBounds};
        case Msg::Zero: return {t.MsgZero, t.MsgTitleZero};
        case Msg::Negative: return {t.MsgNegative, t.MsgTitleNegative};
        case Msg::Fraction: return {t.MsgFraction, t.MsgTitleBounds};
        case Msg::SumOne: return {t.MsgSumOne, t.MsgTitleBounds};
        case Msg::OCinOM: return {t.MsgOCinOM, t.MsgTitleBounds};
        }
        // Reached only for a value outside the enum; it repeats the Incomplete pair so the
        // function returns on every path.
        return {t.MsgIncomplete, t.MsgTitleIncomplete};
    }

    // Runs every case through one dialog: its name box, its seventeen boxes and its check.
    void runCases(QWidget* nameBox, std::span<QLineEdit* const> boxes, const std::function<void()>& check,
                  const std::function<QWidget*()> focused)
    {
        // Each case starts from a full reset to the name "Meadow" and Meadow's texts, so one
        // case's edits never leak into the next. MeadowTexts[i] feeds boxes[i], so the span must
        // follow the record order.
        for (const ValidationCase& c : kCases) {
            SCOPED_TRACE(c.what);
            SetBoxText(nameBox, QStringLiteral("Meadow"));
            for (std::size_t i = 0; i < boxes.size(); ++i)
                boxes[i]->setText(QString::fromStdString(MeadowTexts[i]));
            // A record position indexes the span directly; NameBox is the only value that reaches
            // the name widget.
            auto boxOf = [&](int b) -> QWidget* { return b == NameBox ? nameBox : boxes[static_cast<std::size_t>(b)]; };
            for (const auto& [box, text] : c.edits)
                SetBoxText(boxOf(box), QString::fromUtf8(text));
            // Taken after the edits, so a box that was edited but not rejected must still show its
            // edited text afterwards.
            std::vector<QString> before;
            for (QLineEdit* b : boxes)
                before.push_back(b->text());
            // A passing case must add no message and a failing one exactly one, counted from here.
            const std::size_t asked = desktop.messages().size();
            // Cleared before every check so that an earlier case's failure cannot satisfy or spoil
            // this case's expectation.
            prog.st.ValidationFailed = false;
            check();
            if (!c.message) {
                EXPECT_FALSE(prog.st.ValidationFailed);
                EXPECT_EQ(desktop.messages().size(), asked);
                continue;
            }
            EXPECT_TRUE(prog.st.ValidationFailed);
            // An ASSERT here returns from runCases, so a wrong message count ends the remaining
            // cases too rather than letting back() read the wrong record.
            ASSERT_EQ(desktop.messages().size(), asked + 1);
            const MessageRecord& m = desktop.messages().back();
            const auto [prompt, title] = expected(*c.message);
            EXPECT_EQ(m.prompt.toStdString(), prompt);
            EXPECT_EQ(m.title.toStdString(), title);
            // Every kind of rejection is expected to use the same message style and leave the same
            // answer.
            EXPECT_EQ(m.style, 48);
            EXPECT_EQ(prog.st.MsgAnswer, "1");
            // Each rejected box, the name included, must be both emptied and highlighted; the
            // streamed b names the box, -1 for the name.
            for (int b : c.rejected) {
                EXPECT_TRUE(BoxText(boxOf(b)).isEmpty()) << b;
                EXPECT_EQ(backColour(boxOf(b)), ErrorHighlightColour) << b;
            }
            // Focus goes to the first listed box, e.g. the air box when the sum rule rejects air
            // and water.
            EXPECT_EQ(focused(), boxOf(c.rejected.front()));
            // Every other box keeps its text and its normal background.
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                // Rejected boxes are skipped; NameBox never matches an index here, so the name box
                // is not checked in this loop.
                if (std::find(c.rejected.begin(), c.rejected.end(), static_cast<int>(i)) != c.rejected.end())
                    continue;
                EXPECT_EQ(boxes[i]->text(), before[i]) << i;
                EXPECT_EQ(backColour(boxes[i]), WindowBackgroundColour()) << i;
            }
        }
    }
};

// The properties dialog uses its combo box as the name box.
TEST_F(EnvValidation, PropertiesDialogRejectsTheFirstBadFieldInScreenOrder)
{
    frmEnvProp& e = env();
    // The lambdas let one runner drive either dialog's check and read either dialog's focus.
    runCases(e.cboEnvName, e.valueBoxes(), [&] { e.CheckFields(); }, [&] { return e.focusWidget(); });
}

// The same kCases table serves this dialog, so both dialogs must keep the same field order, steps
// and messages.
TEST_F(EnvValidation, NewEnvironmentDialogRejectsTheSameFieldsTheSameWay)
{
    frmNewEnv& n = prog.forms.frmNewEnv.get();
    runCases(n.txtEnvName, n.valueBoxes(), [&] { n.CheckFields(); }, [&] { return n.focusWidget(); });
}

TEST_F(EnvValidation, EditingEitherBoxOfAPairTakesTheHighlightOffBoth)
{
    frmEnvProp& e = env();
    frmNewEnv& n = prog.forms.frmNewEnv.get();
    struct Pair {
        QLineEdit* first;
        QLineEdit* second;
        QLineEdit* alone;
    };
    // Each entry holds two boxes that one cross-field rule rejects together, plus a third box
    // outside that pair to show the clearing stays within it.
    const Pair pairs[] = {{e.Text10, e.Text11, e.Text5}, {e.Text12, e.Text2, e.Text7},
                          {n.Text11, n.Text10, n.txtRootVol}, {n.Text2, n.Text12, n.Text1}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.first->objectName().toStdString());
        for (QLineEdit* b : {p.first, p.second, p.alone})
            setBackColour(b, ErrorHighlightColour);
        // Setting text on the second box alone must clear the highlight from both boxes of its
        // pair.
        p.second->setText("0.1");
        EXPECT_EQ(backColour(p.first), WindowBackgroundColour());
        EXPECT_EQ(backColour(p.second), WindowBackgroundColour());
        // The lone box is not part of the pair, so it stays highlighted.
        EXPECT_EQ(backColour(p.alone), ErrorHighlightColour);
        p.alone->setText("1");
        // It loses its highlight only when its own text changes.
        EXPECT_EQ(backColour(p.alone), WindowBackgroundColour());
    }
}

}  // namespace
}  // namespace zorv::test
