#include "island/systemlocale.h"

#include <langinfo.h>
#include <locale.h>

namespace isd {

char systemDecimalSeparator() {
  // A locale object of its own, so that the program's locale stays "C" for every other call.
  const locale_t numbers = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numbers == static_cast<locale_t>(0)) return '.';
  const char* radix = ::nl_langinfo_l(RADIXCHAR, numbers);
  char separator = '.';
  if (radix && radix[0] != '\0' && radix[1] == '\0' && static_cast<unsigned char>(radix[0]) < 0x80)
    separator = radix[0];
  ::freelocale(numbers);
  return separator;
}

}  // namespace isd
