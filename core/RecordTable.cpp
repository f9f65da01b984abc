#include "core/RecordTable.h"

#include <algorithm>

#include "core/model/NumberText.h"
#include "platform/NameCompare.h"

namespace zorv {

RecordTable::RecordTable(DataBinding& binding, const RecordSchema& schema, const std::string& path)
    : binding_(binding), schema_(schema), path_(path)
{
}

DbResult RecordTable::pointAtTable()
{
    binding_.setDatabaseName(path_);
    binding_.setRecordSource(std::string(schema_.table));
    return binding_.refresh();
}

RecordFind RecordTable::find(std::string_view name)
{
    RecordFind outcome;
    outcome.result = pointAtTable();
    if (!outcome.result)
        return outcome;
    if (binding_.rowCount() == 0) {
        outcome.tableEmpty = true;
        outcome.result = binding_.readDamage();
        return outcome;
    }
    for (binding_.moveFirst(); !binding_.eof(); binding_.moveNext()) {
        const std::optional<std::string> stored = binding_.valueAt(0).toText();
        if (stored && NamesEqualIgnoringCase(*stored, name)) {
            outcome.found = true;
            return outcome;
        }
    }
    outcome.result = binding_.readDamage();
    return outcome;
}

bool RecordTable::moveToExactName(std::string_view name)
{
    for (binding_.moveFirst(); !binding_.eof(); binding_.moveNext()) {
        const std::optional<std::string> stored = binding_.valueAt(0).toText();
        if (stored && *stored == name)
            return true;
    }
    return false;
}

bool RecordTable::currentMatches(std::span<const std::string> texts) const
{
    if (!binding_.hasCurrentRow())
        return false;
    const std::size_t count = std::min(texts.size(), schema_.columns.size());
    for (std::size_t i = 0; i < count; ++i) {
        const TypedNumber typed = ReadTypedNumber(texts[i]);
        if (typed.overflow)
            return false;
        const std::optional<double> stored = binding_.value(schema_.columns[i].column).toDouble();
        if (!stored) {
            if (schema_.nonNumberStoredMatches)
                continue;
            return false;
        }
        if (typed.value != *stored)
            return false;
    }
    return true;
}

std::optional<std::string> RecordTable::currentName() const
{
    return binding_.valueAt(0).toText();
}

std::vector<std::string> RecordTable::currentValueTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(schema_.columns.size());
    for (const RecordColumn& column : schema_.columns) {
        const std::optional<double> stored = binding_.value(column.column).toDouble();
        if (!stored)
            break;
        texts.push_back(DoubleToText(*stored));
    }
    return texts;
}

std::vector<std::string> RecordTable::names()
{
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(binding_.rowCount()));
    for (binding_.moveFirst(); !binding_.eof(); binding_.moveNext()) {
        if (std::optional<std::string> name = binding_.valueAt(0).toText())
            list.push_back(std::move(*name));
    }
    return list;
}

DbResult RecordTable::writeFields(std::string_view name, std::span<const std::string> texts)
{
    if (texts.size() != schema_.columns.size())
        return {DbError::InvalidValue, "wrong number of values"};
    if (DbResult r = binding_.setText(schema_.nameColumn, name); !r)
        return r;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TypedNumber typed = ReadTypedNumber(texts[i]);
        if (typed.overflow)
            return {DbError::InvalidValue, "value out of range: " + texts[i]};
        if (DbResult r = binding_.setNumber(schema_.columns[i].column, typed.value); !r)
            return r;
    }
    return {};
}

DbResult RecordTable::add(std::string_view name, std::span<const std::string> texts)
{
    if (DbResult r = pointAtTable(); !r)
        return r;
    if (DbResult r = binding_.addNew(); !r)
        return r;
    if (DbResult r = writeFields(name, texts); !r) {
        binding_.cancelUpdate();
        return r;
    }
    if (DbResult r = binding_.requireUniqueText(schema_.nameColumn, NamesEqualIgnoringCase); !r) {
        binding_.cancelUpdate();
        return r;
    }
    return binding_.update();
}

DbResult RecordTable::change(std::string_view name, std::span<const std::string> texts, bool* foundOut)
{
    const RecordFind found = find(name);
    if (foundOut)
        *foundOut = found.found;
    if (!found.result)
        return found.result;
    if (!found.found)
        return {DbError::NoCurrentRow, "no record of that name"};
    if (DbResult r = binding_.edit(); !r)
        return r;
    if (DbResult r = writeFields(name, texts); !r) {
        binding_.cancelUpdate();
        return r;
    }
    return binding_.update();
}

DbResult RecordTable::remove(std::string_view name, bool* foundOut)
{
    const RecordFind found = find(name);
    if (foundOut)
        *foundOut = found.found;
    if (!found.result)
        return found.result;
    if (!found.found)
        return {DbError::NoCurrentRow, "no record of that name"};
    return binding_.deleteCurrent();
}

std::string DbFailureReason(const RecordSchema& schema, const DbResult& result)
{
    switch (result.error) {
    case DbError::None:
        return "no failure";
    case DbError::NotConfigured:
        return "no database file is set";
    case DbError::FileMissing:
        return "the database file is missing";
    case DbError::CannotOpen:
        return "the database file cannot be opened";
    case DbError::NotADatabase:
        return "the file is not a database or is damaged";
    case DbError::Locked:
        return "the database is in use by another program";
    case DbError::ReadOnly:
        return "the database file is read-only";
    case DbError::FolderReadOnly:
        return "the folder of the database file cannot be written";
    case DbError::JournalLeftOver:
        return "an interrupted change left a journal file beside it, and the folder cannot be written to "
               "undo that change";
    case DbError::DiskFull:
        return "the disk is full";
    case DbError::Duplicate:
        return "the " + std::string(schema.what) + " was stored meanwhile by another program";
    case DbError::NoSuchTable:
        return "the file holds no table \"" + std::string(schema.table) + "\"";
    case DbError::Unsupported:
    case DbError::NoSuchColumn:
        return "the table \"" + std::string(schema.table) + "\" does not have the expected columns";
    case DbError::NotOpen:
        return "the database is not open";
    case DbError::NoCurrentRow:
    case DbError::RowGone:
        return "the " + std::string(schema.what) + " is no longer stored in it";
    case DbError::NotEditing:
    case DbError::InvalidValue:
        return "a value cannot be stored";
    case DbError::Constraint:
        return "the database refused the change";
    case DbError::Engine:
        break;
    }
    return "the database engine reported an error";
}

namespace {
std::string DatabaseWhat(const RecordSchema& schema)
{
    return std::string(schema.databaseWhat.empty() ? schema.what : schema.databaseWhat);
}
}  // namespace

std::string DbNotChangedPrompt(const RecordSchema& schema, const DbResult& result)
{
    return "The " + DatabaseWhat(schema) + " database could not be changed: " + DbFailureReason(schema, result)
           + ".";
}

std::string DbNotReadPrompt(const RecordSchema& schema, const DbResult& result)
{
    return "The " + DatabaseWhat(schema) + " database could not be read: " + DbFailureReason(schema, result)
           + ".";
}

std::string DbNotReadFilePrompt(const RecordSchema& schema, const DbResult& result, std::string_view path)
{
    return DbNotReadPrompt(schema, result) + "\r\nFile: " + std::string(path);
}

std::string DbDamagedFilePrompt(const RecordSchema& schema, int rowsRead, std::string_view path)
{
    const std::string what(schema.what);
    std::string read;
    if (rowsRead == 0)
        read = "no " + what + " could be read";
    else if (rowsRead == 1)
        read = "only the first " + what + " could be read";
    else
        read = "only the first " + std::to_string(rowsRead) + " " + what + "s could be read";
    return "The " + what + " database is damaged: " + read + ".\r\nFile: " + std::string(path);
}

std::string DbUsedForSimulationOnlyPrompt(const RecordSchema& schema, const DbResult& result)
{
    return DbNotReadPrompt(schema, result) + "\r\nThe " + std::string(schema.what)
           + " is used for this simulation only.";
}

}  // namespace zorv
