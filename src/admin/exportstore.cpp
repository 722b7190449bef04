#include "exportstore.h"

#include "bulkselect.h"

namespace qf {

// Both lists are read in one round trip and taken from the result in place: an export
// reads every current employee, where fetching row by row costs as much as the query.

QList<AddressRow> ExportStore::namesAndAddresses() const {
    const BulkSelect q(db_, QStringLiteral("select title, firstnames, surname, address1, address2, address3, "
                                           "postcode from person where blndeleted <> 1 and hasleft = 0 "
                                           "order by person_id"));
    QList<AddressRow> rows;
    rows.reserve(q.size());
    for (int r = 0; r < q.size(); ++r)
        rows.append({q.text(r, 0), q.text(r, 1), q.text(r, 2), q.text(r, 3), q.text(r, 4), q.text(r, 5),
                     q.text(r, 6)});
    return rows;
}

QList<SalaryRow> ExportStore::salaries() const {
    // The order of the bookable-employees index, so the rows come back without a sort.
    const BulkSelect q(db_, QStringLiteral("select person_id, title, firstnames, surname, salary from person "
                                           "where blndeleted <> 1 and hasleft = 0 "
                                           "order by surname, firstnames, person_id"));
    QList<SalaryRow> rows;
    rows.reserve(q.size());
    for (int r = 0; r < q.size(); ++r)
        rows.append({q.toInt(r, 0), q.text(r, 1), q.text(r, 2), q.text(r, 3), q.text(r, 4)});
    return rows;
}

} // namespace qf
