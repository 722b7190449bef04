-- The equipment pickers of the call window list a kind's devices by manufacturer, model
-- and location (then id), in the citext order of those columns: this index hands them
-- over in that order, so that the server sorts nothing (the list by manufacturer, model
-- and id reads peripherals_type_idx the same way).
create index peripherals_picklist_idx on Peripherals (Type, Manufacturer, Model, Location, peripheral_ID)
    where BlnDeleted <> 1;
