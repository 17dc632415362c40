#pragma once

// The Calcular command, one run:
//
//   FieldStore (fourteen input texts)
//     -> readNumber x10 -> calculate()            prepareCalculation()
//     -> formatNumber -> result fields
//     -> GARNO7.TXT (replaced atomically) -> confirmation message
//
// Any failure stops the run and shows one critical message whose second line
// names the cause; the outcome tells the caller which field to put the focus on.

#include "calc/pile_design.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <utility>
#include <variant>

namespace garno7 {

inline constexpr QStringView kProgramTitle = u"GARNO7";
inline constexpr QStringView kResultsFileName = u"GARNO7.TXT";

// The window's text fields seen by name (txtBe, txtAs, ...).
class FieldStore {
public:
    virtual ~FieldStore() = default;
    virtual QString text(QStringView fieldName) const = 0;
    virtual void setText(QStringView fieldName, const QString &text) = 0;
};

// A FieldStore without a window, for tests, benchmarks and fuzzing.
class InMemoryFieldStore final : public FieldStore {
public:
    QString text(QStringView fieldName) const override;
    void setText(QStringView fieldName, const QString &text) override;

private:
    QHash<QString, QString> texts_;
};

enum class MessageIcon { None, Information, Critical };

struct Message {
    QString text; // lines joined by a single line feed
    MessageIcon icon = MessageIcon::None;
    QString title = kProgramTitle.toString();
};

// Shows a modal message box and returns when the user has closed it.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void show(const Message &message) = 0;
};

// The fourteen input fields in the order Calcular reads them.
QStringList inputFieldNames();

// The inputs of a calculation that could be read and calculated.
struct PreparedCalculation {
    QHash<QString, QString> typedTexts; // the fourteen input texts as typed, by field name
    PileInputs inputs;
    FixedParameters fixed; // the parameters `design` was calculated with
    PileDesign design;
};

struct PreparationFailure {
    QString cause;     // one line in Portuguese naming what went wrong
    QString fieldName; // the field to correct; empty when no single field is to blame
};

// Reads the inputs and calculates; changes nothing. Shared by Calcular and
// Imprimir so that both fail alike.
std::variant<PreparedCalculation, PreparationFailure> prepareCalculation(const FieldStore &fields,
                                                                         const QLocale &locale);

// The critical message of a run that could not read or calculate its inputs:
// "Preencha todos os campos dos dados", then the cause.
Message failureMessage(const PreparationFailure &failure);

// The whole text of GARNO7.TXT: fourteen lines, each ended by CR LF.
QString resultsFileText(const QHash<QString, QString> &typedTexts, const PileResults &results);

// The fourteen results as the window shows them, by field name, in the order
// Calcular writes them.
QList<std::pair<QString, QString>> resultTexts(const PileResults &results, const QLocale &locale);

struct RunOutcome {
    enum class Status {
        Completed,    // results shown, file written, confirmation shown
        Failed,       // nothing changed; the failure message was shown
        FileNotSaved, // results shown, the file could not be written
    };
    Status status = Status::Failed;
    QString failedField; // set when Status::Failed names one field
};

// One run of Calcular. The results file goes to the current working directory.
RunOutcome runCalculation(FieldStore &fields, MessagePresenter &messages, const QLocale &locale);

} // namespace garno7
