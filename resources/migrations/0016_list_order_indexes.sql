-- Indexes that hand the long lists their rows in the order they show them, so that the
-- server sorts nothing.

-- All Calls reads every call, newest date logged first (calls without a date last),
-- newest call first; the callers' name order within a day is put in by the program.
create index helpdeskcalls_list_idx on HelpdeskCalls (Date_Logged desc nulls last, Call_ID desc);
-- All Open Calls reads the calls not closed, which lie scattered among the closed ones
-- across the whole table: this index holds them together, with what the list shows.
drop index helpdeskcalls_open_idx;
create index helpdeskcalls_open_idx on HelpdeskCalls (Date_Logged desc nulls last, Call_ID desc)
    include (person_id, CurrentStatus, Date_Required, Description)
    where CurrentStatus <> 'Closed';

-- The computer lists by name and by asset number, in the citext order of the lists.
-- They take the place of the indexes on the name and the asset number alone.
create index computers_list_idx on Computers (ComputerName, Computer_ID);
drop index computers_name_idx;
create index computers_assetlist_idx on Computers (AssetNumber, Computer_ID);
drop index computers_asset_idx;

-- The first-aider reminders at log-on and the First Aiders list read the current first
-- aiders from this index alone, a few pages; the index on every first aider sent each
-- of its rows to a table page of its own. A new connection's first statement on Person
-- also reads the description of every index on Person before it can plan, so the index
-- it replaces goes, and so does the one on the names alone, which person_byname_idx
-- (the same names, then Person_ID) serves as well.
create index person_firstaider_current_idx on Person (Person_ID)
    include (FirstNames, Surname, firstaiderdate)
    where firstaider = 1 and HasLeft = 0 and BlnDeleted <> 1;
drop index person_firstaider_idx;
drop index person_name_idx;
