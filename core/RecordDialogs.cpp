#include "core/RecordDialogs.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "core/DialogParts.h"
#include "core/DisplayText.h"
#include "core/FieldProtocol.h"
#include "core/model/FieldRules.h"
#include "core/Program.h"
#include "platform/Fonts.h"
#include "platform/LineBreaks.h"
#include "platform/Twips.h"

namespace zorv {

namespace {
QFont dialogFont(bool bold)
{
    return SansSerifFont(8.25, bold);
}

}  // namespace

QString CaptionText(const RowCaption& caption, const SimulationState& st)
{
    std::string text(caption.before);
    switch (caption.sign) {
    case UnitSign::None:
        break;
    case UnitSign::Deg:
        text += st.DegSign;
        break;
    case UnitSign::Cube:
        text += st.CubeSign;
        break;
    case UnitSign::Square:
        text += st.SquareSign;
        break;
    case UnitSign::Micro:
        text += st.MicroSign;
        break;
    }
    text += caption.after;
    return QString::fromStdString(text);
}

QPushButton* RecordButton(const char* name, const QString& caption, QWidget* parent, TwipsRect r)
{
    return DialogButton(name, caption, parent, r.left, r.top, r.width, r.height);
}

QLabel* RecordLabel(const char* name, const QString& caption, QWidget* parent, TwipsRect r, Qt::Alignment alignment)
{
    QLabel* label = DialogLabel(name, caption, parent, r.left, r.top, r.width, r.height, false);
    label->setAlignment(alignment);
    return label;
}

QLineEdit* RecordTextBox(const char* name, QWidget* parent, TwipsRect r)
{
    return DialogTextBox(name, QString(), parent, r.left, r.top, r.width, r.height);
}

QGroupBox* RecordFrame(const char* name, const QString& caption, QWidget* parent, TwipsRect r, bool bold)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    if (bold)
        frame->setFont(dialogFont(true));
    setTwipsGeometry(frame, r);
    return frame;
}

QComboBox* RecordNameCombo(const char* name, QWidget* parent, TwipsRect r)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A typed name that matches a list entry (in any letter case) is not picked when the box
    // loses the focus: only a pick in the list loads a record.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    combo->setFont(dialogFont(false));
    combo->setMaxVisibleItems(12);
    setTwipsGeometry(combo, r);
    return combo;
}

void SetDialogFont(QWidget* window)
{
    window->setFont(dialogFont(false));
}

QString ShownText(std::string_view text)
{
    return OneLfPerLineBreak(TextFromUtf8(text));
}

std::vector<std::string> BoxTexts(std::span<QLineEdit* const> boxes)
{
    std::vector<std::string> texts;
    texts.reserve(boxes.size());
    for (const QLineEdit* box : boxes)
        texts.push_back(box->text().toStdString());
    return texts;
}

void SetBoxTexts(std::span<QLineEdit* const> boxes, const std::vector<std::string>& texts)
{
    for (std::size_t i = 0; i < texts.size() && i < boxes.size(); ++i) {
        boxes[i]->setText(QString::fromStdString(texts[i]));
        boxes[i]->setCursorPosition(0);  // a text longer than the box shows its start
    }
}

void CheckRecordFields(Program& prog, QWidget* nameBox, std::span<QLineEdit* const> boxes, const RecordSchema& schema)
{
    // The boxes in checking order, after the name.
    std::vector<QWidget*> checked{nameBox};
    std::vector<FieldKind> kinds{FieldKind::Name};
    const std::size_t count = std::min(boxes.size(), schema.columns.size());
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t column = schema.checkOrder.empty() ? k : schema.checkOrder[k];
        checked.push_back(boxes[column]);
        kinds.push_back(schema.columns[column].kind);
    }
    std::vector<std::string> texts;
    texts.reserve(checked.size());
    for (const QWidget* box : checked)
        texts.push_back(BoxText(box).toStdString());
    std::vector<FieldEntry> entries;
    entries.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        entries.push_back({texts[i], kinds[i]});

    const std::optional<FieldRejection> rejection = RunFieldRules(entries, schema.crossRules, FieldPrecision::Single);
    if (!rejection)
        return;
    QWidget* second = rejection->secondEntry ? checked[*rejection->secondEntry] : nullptr;
    QWidget* third = rejection->thirdEntry ? checked[*rejection->thirdEntry] : nullptr;
    const RuleMessage message = MessageFor(rejection->step, prog.st.Msg);
    RejectField(prog, checked[rejection->entry], second, EmptiesBox(rejection->step), message.title, message.prompt,
                third);
}

void FillNameList(QComboBox* combo, const std::vector<std::string>& names)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& n : names)
        list.push_back(QString::fromStdString(n));
    combo->clear();
    combo->addItems(list);
    // Adding to an empty list puts the first item into the edit text; the callers set it.
    combo->setEditText(QString());
}

void ShowListedName(QComboBox* combo, const QString& name)
{
    // The list's current row follows the name shown, so that the arrow keys step from it.
    const int row = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0 && row != combo->currentIndex())
        combo->setCurrentIndex(row);
    combo->setEditText(name);
}

void ShowCurrentRow(RecordTable& table, std::span<QLineEdit* const> boxes)
{
    SetBoxTexts(boxes, table.currentValueTexts());
}

std::string ListRecordsOnLoad(RecordDialogHost& host)
{
    RecordTable& table = host.recordTable();
    std::string firstName;
    const DbResult read = table.pointAtTable();
    if (read) {
        table.binding().moveFirst();
        firstName = table.currentName().value_or(std::string());
        FillNameList(host.recordNameBox(), table.names());
        table.binding().moveFirst();
    }
    std::optional<RecordNotice> notice;
    if (!read)
        notice = RecordNotice{std::string(DbNotReadTitle), DbNotReadFilePrompt(table.schema(), read, table.path())};
    else if (!table.binding().readDamage().ok())
        notice = RecordNotice{std::string(DbDamagedTitle),
                              DbDamagedFilePrompt(table.schema(), table.binding().rowCount(), table.path())};
    table.setLoadNotice(std::move(notice));
    return firstName;
}

void TellLoadNotice(Program& prog, RecordDialogHost& host)
{
    if (const std::optional<RecordNotice> notice = host.recordTable().takeLoadNotice()) {
        prog.setPointer(Pointer::Normal);
        prog.msgBox(notice->prompt, prog.st.Msg.MsgStyleWarn, notice->title);
    }
}

void TellNotRead(Program& prog, const RecordSchema& schema, const DbResult& failure)
{
    prog.setPointer(Pointer::Normal);
    prog.msgBox(DbNotReadPrompt(schema, failure), prog.st.Msg.MsgStyleWarn, std::string(DbNotReadTitle));
}

void TellUsedForSimulationOnly(Program& prog, const RecordSchema& schema, const DbResult& failure)
{
    prog.setPointer(Pointer::Normal);
    prog.msgBox(DbUsedForSimulationOnlyPrompt(schema, failure), prog.st.Msg.MsgStyleWarn,
                std::string(DbNotReadTitle));
}

DbResult ReloadRecordDialog(RecordDialogHost& host, bool positionOnName, std::string_view name)
{
    RecordTable& table = host.recordTable();
    if (DbResult r = table.pointAtTable(); !r)
        return r;
    QComboBox* combo = host.recordNameBox();
    FillNameList(combo, table.names());
    const int rows = table.binding().rowCount();
    table.binding().moveFirst();
    if (positionOnName)
        table.moveToExactName(name);
    const std::span<QLineEdit* const> boxes = host.recordValueBoxes();
    if (rows != 0) {
        host.recordDeleteButton()->setEnabled(true);
        if (table.binding().hasCurrentRow()) {
            ShowListedName(combo, QString::fromStdString(table.currentName().value_or(std::string())));
            ShowCurrentRow(table, boxes);
        }
    } else {
        host.recordDeleteButton()->setEnabled(false);
        combo->setEditText(TextFromUtf8(DatabaseEmptyText));
        for (QLineEdit* box : boxes)
            box->setText(QString());
    }
    return {};
}

}  // namespace zorv
