// What OK stores of the Job History page's list, against the database: generated sequences
// of the page's operations (jobhistorysequences.h), each written at once through the
// sub-record store as the page writes it, then OK through the employee's save, then the
// employee opened again. The list it shows is the one OK was pressed on: the current job
// as the employee's row stores it, every period as filed, and each job that waited for OK
// filed once.
#include <QTest>

#include "employeerules.h"
#include "jobhistorypage.h"
#include "jobhistorysequences.h"
#include "personstore.h"
#include "seed.h"
#include "subrecordlists.h"
#include "subrecordstore.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;
using namespace qf::subrecords;
using namespace jobhistorysequences;

namespace {

const QDate kSequenceToday(2026, 3, 10);
const QDate kSequenceStart(2020, 1, 1);

// The start date box as the window shows a stored employee's start.
EmployeeStart startBox(const Person& p) {
    const QDate start = p.startDate.value_or(QDate());
    return {start, start.toString("dd/MM/yyyy")};
}

// The employee as the window opens it: the current job from the employee's row (its start
// from JHDate, none when NULL), the filed periods from the JobHistory table.
struct Opened {
    PersonLoad load;
    History jobs;
};

Opened opened(const QSqlDatabase& db, int id) {
    Opened o;
    const auto load = PersonStore(db).load(id);
    if (!load)
        return o;
    o.load = *load;
    Row current;
    current.from = load->person.jhDate.value_or(QDate());
    current.position = load->positionName.trimmed();
    current.salary = load->person.salary ? load->person.salary->toString(4) : QString();
    current.notes = load->person.jhNote.trimmed();
    o.jobs.load(current, pages::jobModelRows(SubrecordStore(db).jobHistory(id)), startBox(load->person));
    return o;
}

// A row as the list shows it, its salary as an amount: "from|to|position|salary|notes".
QString listed(const Row& r) {
    const auto salary = employee::numberValue(r.salary);
    return QStringList{r.from.toString(Qt::ISODate), r.isCurrent() ? QString() : r.to.toString(Qt::ISODate),
                       r.position.trimmed(), salary ? salary->toString(4) : "none:" + r.salary,
                       r.notes.trimmed()}
        .join(u'|');
}

QStringList listed(const History& h) {
    QStringList out;
    for (const Row& r : h.rows())
        out << listed(r);
    return out;
}

// The periods the list shows as filed, and those the JobHistory table holds.
QStringList filedAsListed(const History& h) {
    QStringList out;
    for (const Row& r : h.rows())
        if (r.origin == Origin::Stored)
            out << QString::number(r.id) + " " + listed(r);
    return out;
}

QStringList filedAsStored(const QSqlDatabase& db, int id) {
    QStringList out;
    for (const Row& r : pages::jobModelRows(SubrecordStore(db).jobHistory(id)))
        out << QString::number(r.id) + " " + listed(r);
    return out;
}

} // namespace

class TestJobHistorySequences : public SessionTest {
    Q_OBJECT
private slots:
    // Three windows one after the other on each employee, ten of the page's operations in
    // each, then OK. Every fourth employee has names and a start date only: new in the first
    // window (stored early, its list made by the first showing of the page), or stored so.
    void listIsWhatOkStores() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        QMap<QString, int> positions;
        for (const QString& name : kPositions)
            positions.insert(name, insertRow(db, "Position", {{"Position_name", name}}, "PositionID"));
        const QStringList salaries = {"20000", "25000", "30000.5"};
        QRandomGenerator random(71);
        for (int sequence = 0; sequence < 36; ++sequence) {
            // Stored with names and a start date only: new in the first window, or stored.
            const bool namesOnly = sequence % 4 == 0;
            const bool isNew = namesOnly && sequence % 8 == 0;
            const QList<QDate> jobStarts = {QDate(2027, 1, 1), kSequenceToday, QDate(2022, 1, 1), QDate()};
            const QDate jobStart = jobStarts.at(sequence % 4);
            const QString name = "Ann " + QString::number(sequence);
            const int clerk = positions.value("Clerk");
            // Stored with names and a start date only; or a clerk on 20000, her current job
            // from its own start (JHDate) or from hers (JHDate NULL).
            const int id = namesOnly            ? addPerson(db, "Lee", name, {{"StartDate", kSequenceStart}})
                           : jobStart.isValid() ? addPerson(db, "Lee", name,
                                                            {{"StartDate", kSequenceStart},
                                                             {"JHDate", jobStart},
                                                             {"jhnote", "first job"},
                                                             {"Salary", 20000},
                                                             {"Position_ID", clerk}})
                                                : addPerson(db, "Lee", name,
                                                            {{"StartDate", kSequenceStart},
                                                             {"jhnote", "first job"},
                                                             {"Salary", 20000},
                                                             {"Position_ID", clerk}});
            // Filed before the employee's start (a re-hire), and before her current job.
            if (!namesOnly)
                insertRow(db, "JobHistory",
                          {{"person_id", id},
                           {"date_from", QDate(2018, 1, 1)},
                           {"date_to", QDate(2019, 6, 1)},
                           {"Position", "Temp"},
                           {"salary", 9000}},
                          "JobHistory_ID");
            if (!namesOnly && jobStart.isValid())
                insertRow(db, "JobHistory",
                          {{"person_id", id},
                           {"date_from", QDate(2020, 3, 1)},
                           {"date_to", QDate(2022, 1, 1)},
                           {"Position", "Clerk"},
                           {"salary", 18000}},
                          "JobHistory_ID");

            const SubrecordStore store(db);
            const Writes writes{
                [&](const Entry& e, const QDate& filedTo) {
                    // Filed as the page files it: checked again against what is stored.
                    const std::optional<int> job = store.fileEarlierJob(*filedJob(e, filedTo, id));
                    [&] { QVERIFY2(job, "an earlier job the model took was refused by the store"); }();
                    return job.value_or(0);
                },
                [&](int job, const Entry& e) {
                    JobHistoryRow row = *filedJob(e, e.to, id);
                    row.id = job;
                    QCOMPARE(store.updateJobHistory(row, std::nullopt), SaveOutcome::Saved);
                },
                [&](int job) { QVERIFY(store.deleterecord(Table::JobHistory, job)); },
            };

            QStringList steps;
            for (int window = 0; window < 3; ++window) {
                const bool storedAtOpen = !(isNew && window == 0);
                Opened o = opened(db, id);
                QVERIFY(!o.load.version.isEmpty());
                EmployeeStart start = startBox(o.load.person);
                if (!storedAtOpen) {
                    // A new employee's list starts once the page is shown with a position.
                    o.jobs.clear();
                    JobDetails in;
                    in.position = "Clerk";
                    in.salary = "20000";
                    in.start = start;
                    o.jobs.sync(in, kSequenceToday);
                }
                for (int step = 0; step < 10; ++step) {
                    const Step s =
                        drawStep(random, o.jobs, salaries, storedAtOpen, start, kSequenceToday, {}, true);
                    apply(o.jobs, s, start.date, kSequenceToday, writes);
                    if (s.kind == Step::Start)
                        start = s.in.start;
                    steps << s.said();
                }
                const QByteArray at = ("sequence " + QString::number(sequence) + ": " + steps.join("; ") +
                                       "\n" + listed(o.jobs).join("\n"))
                                          .toUtf8();
                // What the page wrote at once is what the list shows as filed.
                QVERIFY2(filedAsStored(db, id) == filedAsListed(o.jobs), at.constData());

                // OK: the employee's row holds the current job as the first row shows it, and
                // every job that waits is filed with it. A start the job history cannot take
                // is refused; the window is then cancelled.
                const History::SavePlan plan = o.jobs.planSave(start.date);
                if (plan.refusal != Refusal::None) {
                    steps << "OK refused, Cancel";
                    continue;
                }
                const QStringList onOk = listed(o.jobs);
                const Row& current = o.jobs.at(0);
                Person p = o.load.person;
                p.positionId = current.position.isEmpty() ? kNoId : positions.value(current.position);
                const employee::SalaryReading salary = employee::readSalary(current.salary);
                p.salary = salary.amount;
                p.salaryBlank = salary.kind == employee::SalaryReading::Blank;
                p.jhDate = o.jobs.jobDate();
                p.jhNote = current.notes;
                p.startDate = start.date;
                QList<JobHistoryRow> filing;
                for (const Row& r : plan.filing) {
                    const auto job = filedJob(r, 0);
                    QVERIFY2(job, at.constData());
                    filing << *job;
                }
                std::optional<PersonStore::CurrentJob> loadedJob;
                if (storedAtOpen)
                    loadedJob = PersonStore::currentJobOf(o.load.person);
                const auto result = PersonStore(db).savePerson(
                    id, p, filing, storedAtOpen ? RowVersion(o.load.version) : std::nullopt, loadedJob);
                QVERIFY2(result.outcome == SaveOutcome::Saved && !result.currentJobChanged, at.constData());

                const Opened again = opened(db, id);
                QVERIFY2(listed(again.jobs) == onOk,
                         (at + "\nopened again:\n" + listed(again.jobs).join("\n").toUtf8()).constData());
            }
        }
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestJobHistorySequences)
#include "test_jobhistorysequences.moc"
