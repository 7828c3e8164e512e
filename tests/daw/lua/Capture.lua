ardour {
	["type"]    = "dsp",
	name        = "Dovel2 Capture",
	category    = "Utility",
	license     = "MIT",
	author      = "Dovel2 tests",
	description = [[Passes audio through and, while the transport rolls, records both channels into
shared memory at the transport position, so a session script can read the bus after a roll.
Ardour's own export does not run reliably without its GUI.]]
}

-- Shared memory layout: int 0 = lowest sample written, int 1 = one past the highest sample
-- written, then `capacity` floats of the left channel and `capacity` floats of the right one.
local header = 4
local capacity = 0

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 } }
end

function dsp_init (rate)
	capacity = 12 * rate
	local shm = self:shmem ()
	shm:allocate (header + 2 * capacity)
	shm:clear ()
	shm:atomic_set_int (0, 0x7fffffff)
	shm:atomic_set_int (1, 0)
end

function dsp_run (ins, outs, n_samples)
	for c = 1, #outs do
		if ins[c] ~= outs[c] then
			ARDOUR.DSP.copy_vector (outs[c], ins[c], n_samples)
		end
	end
	if not Session:transport_rolling () then
		return
	end
	local pos = Session:transport_sample ()
	if pos < 0 or pos + n_samples > capacity then
		return
	end
	local shm = self:shmem ()
	ARDOUR.DSP.copy_vector (shm:to_float (header + pos), outs[1], n_samples)
	ARDOUR.DSP.copy_vector (shm:to_float (header + capacity + pos), outs[2], n_samples)
	if pos < shm:atomic_get_int (0) then
		shm:atomic_set_int (0, pos)
	end
	if pos + n_samples > shm:atomic_get_int (1) then
		shm:atomic_set_int (1, pos + n_samples)
	end
end
