#include "softwarestore.h"

#include <QStringBuilder>

#include "assetrules.h"
#include "assetsql.h"

namespace qf {

namespace {

// What the software and licence windows report of a product gone since it was listed.
const QString kGone = QStringLiteral("This software product could not be found in the database");

SoftwareRow readProduct(const Sql& q) {
    return {q.toInt(0),          q.text(1).trimmed(), q.text(2).trimmed(),
            q.text(3).trimmed(), q.optionalInt(4),    q.toInt(5)};
}

// A product's version as the software window loads and saves it: a digest of what the
// window writes, its invoice included. The row's own xmin would not do: installing the
// product on a computer counts a licence used on the same row, which is nobody's change
// to what the window shows.
const QString kWrittenVersion =
    QStringLiteral("md5(row(s.Manufacturer, s.Product, s.Version, s.Licenses, s.Invoice_ID, s.Supplier_ID, "
                   "i.InvoiceDate, i.InvoiceNumber, i.Price)::text)");

const QString kVersionOfProduct =
    QStringLiteral("select ") % kWrittenVersion %
    QStringLiteral(
        " from Software s left join Invoices i on i.Invoice_ID = s.Invoice_ID where s.Software_ID = ?");

// The first step of a save over a stored product: locks its row until the save's
// transaction ends and tells whether the save may go on (as claimRow does, by the
// version above).
SaveOutcome claimProduct(const QSqlDatabase& db, int softwareId, const RowVersion& loaded) {
    Sql q(db, kVersionOfProduct % QStringLiteral(" for update of s"));
    q.bind(softwareId).exec();
    if (!q.next())
        return SaveOutcome::Deleted;
    if (loaded && q.value(0).toString() != *loaded)
        return SaveOutcome::ChangedMeanwhile;
    return SaveOutcome::Saved;
}

// The product's version as this connection sees it, inside a save: as the save wrote it.
QString writtenVersion(const QSqlDatabase& db, int softwareId) {
    return Sql(db, kVersionOfProduct).bind(softwareId).execScalar().toString();
}

} // namespace

// The products in list order. The order is citext's, with each
// key lower-cased once per row rather than at every comparison.
const QString kProducts =
    QStringLiteral("select Software_ID, Manufacturer, Product, Version, Licenses, licensesused "
                   "from Software order by lower(Manufacturer::text), lower(Product::text), Software_ID");

SoftwareRows SoftwareStore::listed() const {
    return SoftwareRows(std::make_shared<const BulkSelect>(db_, kProducts));
}

void SoftwareStore::sendListedAhead() const {
    BulkSelect::sendAhead(db_, kProducts);
}

LookupRows SoftwareRows::entries() const {
    return LookupRows(result_, [](const BulkSelect& result, int row) -> QString {
        return result.text(row, 1).trimmed() % u' ' % result.text(row, 2).trimmed() % u' ' %
               result.text(row, 3).trimmed();
    });
}

SoftwareLoad SoftwareStore::load(int softwareId) const {
    std::optional<SoftwareLoad> s = find(softwareId);
    if (!s)
        throw AppError(errnum::NotFound, kGone);
    return std::move(*s);
}

std::optional<SoftwareLoad> SoftwareStore::find(int softwareId) const {
    Sql q(
        db_,
        QStringLiteral("select s.Software_ID, s.Manufacturer, s.Product, s.Version, s.Licenses, "
                       "s.licensesused, i.Invoice_ID, i.InvoiceDate, i.InvoiceNumber, i.Price, "
                       "p.Supplier_ID, p.Name, p.address1, p.address2, p.address3, p.pcode, p.phone, ") %
            kWrittenVersion %
            QStringLiteral(" from Software s left join Invoices i on i.Invoice_ID = s.Invoice_ID "
                           "left join Supplier p on p.Supplier_ID = s.Supplier_ID where s.Software_ID = ?"));
    q.bind(softwareId).exec();
    if (!q.next())
        return std::nullopt;
    SoftwareLoad out{readProduct(q), readInvoice(q, 6), std::nullopt, q.text(17)};
    if (!q.isNull(10))
        out.supplier = SupplierRow{q.toInt(10),          q.text(11).trimmed(), q.text(12).trimmed(),
                                   q.text(13).trimmed(), q.text(14).trimmed(), q.text(15).trimmed(),
                                   q.text(16).trimmed()};
    return out;
}

SoftwareSaved SoftwareStore::save(const SoftwareSave& s) const {
    WriteScope scope(db_);
    // The product row stands for its invoice too: every save claims it.
    if (!s.isNew) {
        const SaveOutcome claimed = claimProduct(db_, s.softwareId, s.rowVersion);
        if (claimed != SaveOutcome::Saved || !s.writeRow)
            return {claimed, s.softwareId, s.invoiceId, {}};
    }
    // Emptied invoice boxes unlink the invoice; its row stays for whatever else refers to it.
    SoftwareSaved out{SaveOutcome::Saved,
                      s.softwareId,
                      s.invoice ? InvoiceStore(db_).write(s.isNew ? 0 : s.invoiceId, *s.invoice) : 0,
                      {}};
    const QVariant invoice = out.invoiceId ? QVariant(out.invoiceId) : nullInt();
    const QVariant licenses = intOrNull(s.licenses);
    const QVariant supplier = intOrNull(s.supplierId);
    if (s.isNew) {
        out.softwareId =
            Sql(db_, QStringLiteral("insert into Software (Manufacturer, Product, Version, Licenses, "
                                    "Invoice_ID, Supplier_ID) values (?, ?, ?, ?, ?, ?) "
                                    "returning Software_ID"))
                .bind(textValue(s.manufacturer))
                .bind(textValue(s.product))
                .bind(textValue(s.version))
                .bind(licenses)
                .bind(invoice)
                .bind(supplier)
                .execReturningId();
    } else {
        Sql q(db_, QStringLiteral("update Software set Manufacturer = ?, Product = ?, Version = ?, "
                                  "Licenses = ?, Invoice_ID = ?, Supplier_ID = ? where Software_ID = ?"));
        q.bind(textValue(s.manufacturer))
            .bind(textValue(s.product))
            .bind(textValue(s.version))
            .bind(licenses)
            .bind(invoice)
            .bind(supplier)
            .bind(s.softwareId)
            .exec();
    }
    out.rowVersion = writtenVersion(db_, out.softwareId);
    scope.commit();
    return out;
}

TopUpResult SoftwareStore::addLicences(int softwareId, int n) const {
    WriteScope scope(db_);
    Sql q(db_, QStringLiteral("update Software set Licenses = coalesce(Licenses, 0)::bigint + ? "
                              "where Software_ID = ? returning Licenses"));
    q.bind(n).bind(softwareId).execOne(kGone);
    // The total as stored now, another user's top-up included, with the row locked until
    // the scope ends; a refused one is rolled back with it.
    const qint64 total = q.value(0).toLongLong();
    if (total < 0)
        return {TopUpResult::BelowZero, total};
    if (!assets::fitsLicenceCount(total))
        return {TopUpResult::OutOfRange, total};
    scope.commit();
    return {TopUpResult::Added, total};
}

QList<InstalledRow> SoftwareStore::installedOn(int computerId) const {
    Sql q(db_, QStringLiteral("select s.Software_ID, s.Manufacturer, s.Product, s.Version "
                              "from ComputerSoftware cs join Software s on s.Software_ID = cs.Software_ID "
                              "where cs.Computer_ID = ? order by cs.ComputerSoftware_ID"));
    q.bind(computerId).exec();
    QList<InstalledRow> out;
    while (q.next())
        out.append({q.toInt(0), q.text(1).trimmed(), q.text(2).trimmed(), q.text(3).trimmed()});
    return out;
}

InstallResult SoftwareStore::install(int computerId, int softwareId) const {
    WriteScope scope(db_);
    // The unique pair keeps a second installation out, also one that another window
    // made since this one listed the computer's software (the insert waits for it).
    const QVariant installed =
        Sql(db_,
            QStringLiteral("insert into ComputerSoftware (Computer_ID, Software_ID) values (?, ?) "
                           "on conflict (Computer_ID, Software_ID) do nothing returning ComputerSoftware_ID"))
            .bind(computerId)
            .bind(softwareId)
            .execScalar();
    if (installed.isNull())
        return InstallResult::AlreadyInstalled;
    Sql count(db_,
              QStringLiteral("update Software set licensesused = licensesused + 1 where Software_ID = ?"));
    count.bind(softwareId)
        .execOne(QStringLiteral("This software product could not be found; nothing was saved"));
    scope.commit();
    return InstallResult::Installed;
}

bool SoftwareStore::uninstall(int computerId, int softwareId) const {
    WriteScope scope(db_);
    Sql removed(db_,
                QStringLiteral("delete from ComputerSoftware where Computer_ID = ? and Software_ID = ?"));
    removed.bind(computerId).bind(softwareId).exec();
    if (removed.rowsAffected() < 1)
        return false;
    Sql(db_, QStringLiteral("update Software set licensesused = licensesused - 1 where Software_ID = ?"))
        .bind(softwareId)
        .exec();
    scope.commit();
    return true;
}

} // namespace qf
