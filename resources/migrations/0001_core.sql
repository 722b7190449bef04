-- Case-insensitive text for everything users search, compare and sort by.
create extension if not exists citext;

-- Program users are members of this role; it holds the table rights.
do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'Admin') then
        create role "Admin" nologin;
    end if;
end
$$;

-- The one row of user settings. Dates and intervals are kept as the text the
-- options window writes ("00:00:0000" for no test, an empty interval for none);
-- start-up reads numbers and dates back from that text.
create table options (
    NoDaysAbsence text,
    baserate text,
    SickBeforeDoc text,
    fireexttest text,
    pattest text,
    firelength text,
    patlength text,
    nodaysbackup text,
    language citext
);

-- The language starts empty, so that nothing is decided before the first run asks
-- for the country.
insert into options (NoDaysAbsence, baserate, SickBeforeDoc, fireexttest, pattest,
                     firelength, patlength, nodaysbackup, language)
values ('0', '0', '0', '00:00:0000', '00:00:0000', '', '', '0', '');

-- Logins created through Add User.
create table users (
    users citext not null
);
create index users_users_idx on users (users);
