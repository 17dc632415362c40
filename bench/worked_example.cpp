#include "worked_example.h"

#include "command/modRun.h"

#include <utility>

namespace garno7::bench {

void typeWorkedExample(FieldStore &fields)
{
    const std::pair<QStringView, QStringView> texts[] = {
        {u"txtBb", u"60"},  {u"txtBe", u"40"},     {u"txtDe", u"1000"}, {u"txtHb", u"80"}, {u"txtDeb", u"10"},
        {u"txtDet", u"20"}, {u"txtGamaf", u"1,4"}, {u"txtP", u"500"},   {u"txtM", u"20"},  {u"txtNf", u"10"},
        {u"txtNp", u"15"},  {u"txtFil", u"16"},    {u"txtFit", u"5"},   {u"txtcob", u"5"},
    };
    for (const auto &[name, text] : texts)
        fields.setText(name, text.toString());
}

} // namespace garno7::bench
