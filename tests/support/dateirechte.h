#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While this object lives, file permissions bind this thread even when the tests run as
// root: the capabilities that pass over them are taken out of the effective set and put
// back afterwards. A read-only file or folder then behaves as for a teacher's account.
class Dateirechte
{
public:
    Dateirechte()
    {
        if (syscall(SYS_capget, &m_kopf, m_vorher) != 0)
            return;
        __user_cap_data_struct ohne[2] = {m_vorher[0], m_vorher[1]};
        ohne[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH) | Bit(CAP_FOWNER));
        m_gesetzt = syscall(SYS_capset, &m_kopf, ohne) == 0;
    }
    ~Dateirechte()
    {
        if (m_gesetzt)
            syscall(SYS_capset, &m_kopf, m_vorher);
    }
    Dateirechte(const Dateirechte&) = delete;
    Dateirechte& operator=(const Dateirechte&) = delete;

    // False when the rights could not be narrowed; a root test then cannot see the fault.
    bool wirksam() const { return m_gesetzt || geteuid() != 0; }

private:
    static constexpr __u32 Bit(int faehigkeit) { return __u32(1) << faehigkeit; }

    __user_cap_header_struct m_kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_vorher[2]{};
    bool m_gesetzt = false;
};
