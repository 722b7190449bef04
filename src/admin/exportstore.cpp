#include "exportstore.h"

#include "db.h"

namespace qf {

QList<AddressRow> ExportStore::namesAndAddresses() const {
    Sql q(db_, QStringLiteral("select title, firstnames, surname, address1, address2, address3, postcode "
                              "from person where blndeleted <> 1 and hasleft = 0 order by person_id"));
    q.exec();
    QList<AddressRow> rows;
    if (q.size() > 0)
        rows.reserve(q.size());
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                     q.value(6).toString()});
    return rows;
}

QList<SalaryRow> ExportStore::salaries() const {
    // The order of the bookable-employees index, so the rows come back without a sort.
    Sql q(db_,
          QStringLiteral("select person_id, title, firstnames, surname, salary from person "
                         "where blndeleted <> 1 and hasleft = 0 order by surname, firstnames, person_id"));
    q.exec();
    QList<SalaryRow> rows;
    if (q.size() > 0)
        rows.reserve(q.size());
    while (q.next())
        rows.append(
            {q.toInt(0), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.text(4)});
    return rows;
}

} // namespace qf
