/*
 * Gives purchase code a read-only view of a transaction, and one concrete class that stores the
 * values. Readers can hold the interface, while whoever builds a transaction uses the full
 * constructor or the setters.
 */
#pragma once

#include <string>

namespace game {

/// One store transaction as the purchase service reports it.
class TransactionInfo {
public:
  // Virtual, so that deleting through a TransactionInfo pointer also frees the strings of the
  // derived object.
  virtual ~TransactionInfo() = default;
  virtual const std::string& productIdentifier() const = 0;
  virtual const std::string& transactionReceipt() const = 0;
  virtual int quantity() const = 0;
  virtual const std::string& transactionIdentifier() const = 0;
};

/// The plain transaction: four values read and written as they are.
class SimpleTransactionInfo final : public TransactionInfo {
public:
  SimpleTransactionInfo() = default;
  SimpleTransactionInfo(std::string product, std::string receipt, int quantity, std::string transaction)
      : m_productIdentifier(std::move(product)), m_transactionReceipt(std::move(receipt)), m_quantity(quantity),
        m_transactionIdentifier(std::move(transaction)) {}

  // The reference points into this object: the setter changes what it shows, and it dangles once
  // the object is gone.
  const std::string& productIdentifier() const override { return m_productIdentifier; }
  void SetProductIdentifier(std::string id) { m_productIdentifier = std::move(id); }
  const std::string& transactionReceipt() const override { return m_transactionReceipt; }
  void SetTransactionReceipt(std::string receipt) { m_transactionReceipt = std::move(receipt); }
  int quantity() const override { return m_quantity; }
  void SetQuantity(int quantity) { m_quantity = quantity; }
  const std::string& transactionIdentifier() const override { return m_transactionIdentifier; }
  void SetTransactionIdentifier(std::string id) { m_transactionIdentifier = std::move(id); }

private:
  std::string m_productIdentifier;
  std::string m_transactionReceipt;
  // A default-built transaction has quantity 0 and empty texts until the setters run.
  int m_quantity = 0;
  std::string m_transactionIdentifier;
};

}  // namespace game
