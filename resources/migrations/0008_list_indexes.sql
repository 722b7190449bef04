-- Indexes that hand the employee lists their rows in the order they show them, and a
-- surname search that an index answers.

-- Display All, the general search and the employee window's list of names read the
-- employees not deleted in name order. Sorting citext lower-cases both sides of every
-- comparison, which was most of the server's time for a large list; this index holds
-- the rows sorted already, with the columns the lists show, so the list comes from
-- the index alone. It takes the place of the narrower one on Surname.
create index person_list_idx on Person (Surname, FirstNames, Person_ID)
    include (DOB, HasLeft) where BlnDeleted <> 1;
drop index person_current_idx;

-- The surname typed into the search is a prefix of the lower-cased name. A LIKE on
-- citext never uses an index; a LIKE on lower(text) uses this one whatever the
-- database's collation, and lower-cases as citext does (non-ASCII letters included).
-- A common surname is spread over the whole table: the columns the search shows are
-- kept in the index too, so that its rows need no visit to the table.
create index person_surname_prefix_idx on Person (lower(Surname::text) text_pattern_ops)
    include (Surname, FirstNames, Person_ID, DOB, HasLeft) where BlnDeleted <> 1;


-- The search by line manager: the manager's reports in name order, from the index
-- alone. It takes the place of the one on Line_Manager only, which it also serves.
drop index person_linemanager_idx;
create index person_linemanager_idx on Person (Line_Manager, Surname, Person_ID)
    include (FirstNames, DOB, BlnDeleted);
