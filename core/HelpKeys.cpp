#include "core/HelpKeys.h"

#include <QLabel>
#include <array>

#include "core/Forms.h"

namespace zorv {

namespace {

// The window held by a slot of prog.forms, only if it exists. The slot's class stays incomplete here.
template <auto Member>
Window* existingIn(Forms& forms)
{
    return (forms.*Member).existing();
}

constexpr HelpViewer L = HelpViewer::Large;
constexpr HelpViewer S = HelpViewer::Small;

const std::array<HelpTopic, 19> kTopics{{
    {"MAIN", L, "Help  -  General Program Information", "\\HelpFile\\General.rtf", nullptr, nullptr},
    {"CHEMPROP", L, "Help  -  Chemical Properties", "\\HelpFile\\ChProp.rtf", existingIn<&Forms::frmChemProp>,
     "Label1"},
    {"ENVPARM", L, "Help - Environment Properties", "\\HelpFile\\EnvProp.rtf", existingIn<&Forms::frmEnvProp>,
     "Label1"},
    {"NEWCHEM", L, "Help  -  New Chemical", "\\HelpFile\\NewChem.rtf", existingIn<&Forms::frmNewChem>, "Label1"},
    {"NEWENV", L, "Help - New Environment", "\\HelpFile\\NewEnv.rtf", existingIn<&Forms::frmNewEnv>, "Label1"},
    {"PRINT", L, "Help  -  Print Simulation", "\\HelpFile\\Print.rtf", existingIn<&Forms::frmPrint>, "lblTitle"},
    {"DBMessS", L, "Help  -  Database Message (Save)", "\\HelpFile\\DBMessS.rtf",
     existingIn<&Forms::frmDBMessage>, "Label1"},
    {"DBMessD", L, "Help  -  Database Message (Delete)", "\\HelpFile\\DBMessD.rtf",
     existingIn<&Forms::frmDBMessage>, "Label1"},
    {"ENVDBMessS", L, "Help  -  Database Message (Save)", "\\HelpFile\\EnvDBMessS.rtf",
     existingIn<&Forms::frmEnvDBMessage>, "Label1"},
    {"ENVDBMessD", L, "Help  -  Database Message (Delete)", "\\HelpFile\\EnvDBMessD.rtf",
     existingIn<&Forms::frmEnvDBMessage>, "Label1"},
    {"DB_OP", L, "Help  -  Database Addition/Change/Deletion", "\\HelpFile\\DBOps.rtf",
     existingIn<&Forms::frmDatabaseOp>, "Label3"},
    {"ENVDB_OP", L, "Help  -  Database Addition/Change/Deletion", "\\HelpFile\\EnvDB_OP.rtf",
     existingIn<&Forms::frmDbOpEnv>, "Label23"},
    {"CHEMPARA", L, "Help  -  Chemical Parameters", "\\HelpFile\\ChemPara.rtf", existingIn<&Forms::frmChemParm>,
     "Label1"},
    {"NEWFEAT", L, "New Features", "\\HelpFile\\NewFeatures.rtf", nullptr, nullptr},
    {"USERID", S, "Help  -  Simulation ID", "\\HelpFile\\SimID.rtf", existingIn<&Forms::frmSimID>, "lblUseID"},
    {"ENVPARA", S, "Help  -  Environment Parameters", "\\HelpFile\\EnvPara.rtf", existingIn<&Forms::frmEnvParm>,
     "Label1"},
    {"RESULTS", S, "Help  -  Results", "\\HelpFile\\Results.rtf", existingIn<&Forms::frmResults>, "Label1"},
    {"DIAG", S, "Help  -  Diagram", "\\HelpFile\\Diag.rtf", nullptr, nullptr},
    {"CONCENTRATION", S, "Help - Concentrations", "\\HelpFile\\Conc.rtf", existingIn<&Forms::frmConc>, "Label1"},
}};

}  // namespace

std::span<const HelpTopic> helpTopics()
{
    return kTopics;
}

const HelpTopic* findHelpTopic(HelpViewer viewer, const std::string& key)
{
    for (const HelpTopic& topic : kTopics) {
        if (topic.viewer == viewer && topic.key == key)
            return &topic;
    }
    return nullptr;
}

QLabel* openerBand(Forms& forms, const HelpTopic& topic)
{
    if (topic.opener == nullptr || topic.bandName == nullptr)
        return nullptr;
    Window* window = topic.opener(forms);
    if (window == nullptr)
        return nullptr;
    return window->findChild<QLabel*>(QString::fromLatin1(topic.bandName));
}

}  // namespace zorv
