-- The programme window lists every employee who can be booked (not left, not deleted)
-- by surname, first names and id. Sorting twenty thousand citext names costs a tenth of
-- a second; read in this index's order they come back sorted.
create index person_bookable_idx on Person (Surname, FirstNames, Person_ID)
    where HasLeft = 0 and BlnDeleted <> 1;
