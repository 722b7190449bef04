-- The holiday and absence reports and the attendance grid look for the bookings that
-- share a day with a range (a month, or the dates typed). A range index finds them for
-- any range, also one in the middle of many years of bookings, where neither an index
-- on the start nor one on the end narrows the search. A booking that ends before it
-- starts is held from its end to its start, so that no booking makes the index fail.
create index holiday_range_idx on Holiday
    using gist (daterange(least(date_from, date_to), greatest(date_from, date_to), '[]'));
create index absence_range_idx on Absence
    using gist (daterange(least(startdate, enddate), greatest(startdate, enddate), '[]'));

-- The attendance grid lists the employees by name, and the holiday, absence and training
-- reports offer them by name: read in this index's order, with the columns they filter
-- on, such a list needs no sort of its own, which on case-insensitive names is most of
-- the time it takes.
create index person_byname_idx on Person (Surname, FirstNames, Person_ID)
    include (StartDate, HasLeft, FinishDate, BlnDeleted);
