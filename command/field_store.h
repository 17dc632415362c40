#pragma once

#include "calc/criteria.h"
#include "calc/quantities.h"
#include "command/pile_site.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace garno7 {

// A field's text is one line: each line break (CR LF, CR or LF) becomes one
// space as the text enters a field, so that GARNO7.TXT keeps one line a field
// and gets what the window shows.
inline QString oneLine(QString text)
{
    return text.replace(QLatin1StringView("\r\n"), QLatin1StringView(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

struct PreparedCalculation;

// The window's text fields as the commands see them, one per quantity (every
// text set passes through oneLine()), and the place where the verdict on the
// results on view is shown.
class FieldStore {
public:
    virtual ~FieldStore() = default;
    virtual QString text(Quantity quantity) const = 0;
    virtual void setText(Quantity quantity, const QString &text) = 0;
    // True while the field shows a text that its document kept as a text,
    // though it reads as a number here (see KeptTexts): it is then read as
    // no number.
    virtual bool isKeptText(Quantity /*quantity*/) const { return false; }
    // The boring log attached to the pile, when one is: Nf and Np are then
    // taken from it, not read from their fields.
    virtual const PileSite *site() const { return nullptr; }
    // The verdict on the results just written; a store without a window has
    // nowhere to show it.
    virtual void showVerdict(const PreparedCalculation & /*calculation*/) {}
    // The project's criteria the pile is checked with: the window's
    // document's, a schedule row's columns; the defaults otherwise.
    virtual ProjectCriteria criteria() const { return {}; }
};

// A FieldStore without a window: batch runs, tests, benchmarks and fuzzing.
class InMemoryFieldStore final : public FieldStore {
public:
    QString text(Quantity quantity) const override { return texts_[indexOf(quantity)]; }
    void setText(Quantity quantity, const QString &text) override { texts_[indexOf(quantity)] = oneLine(text); }
    ProjectCriteria criteria() const override { return criteria_; }
    void setCriteria(const ProjectCriteria &criteria) { criteria_ = criteria; }
    const PileSite *site() const override { return site_ ? &*site_ : nullptr; }
    void setSite(std::optional<PileSite> site) { site_ = std::move(site); }

private:
    std::array<QString, kFieldCount> texts_;
    ProjectCriteria criteria_;
    std::optional<PileSite> site_;
};

// The fourteen input texts exactly as typed, by quantity.
class InputTexts {
public:
    const QString &operator[](Quantity quantity) const { return texts_[slot(quantity)]; }
    QString &operator[](Quantity quantity) { return texts_[slot(quantity)]; }

    static InputTexts readFrom(const FieldStore &fields)
    {
        InputTexts typed;
        for (const QuantityInfo &row : inputQuantities())
            typed[row.id] = fields.text(row.id);
        return typed;
    }

    friend bool operator==(const InputTexts &, const InputTexts &) = default;

private:
    static std::size_t slot(Quantity quantity)
    {
        Q_ASSERT(info(quantity).role == Role::Input);
        return indexOf(quantity);
    }

    std::array<QString, kInputCount> texts_;
};

} // namespace garno7
